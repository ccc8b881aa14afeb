#include "Gerber.h"

#include "ChybySouboru.h"
#include "Zaklad.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <utility>

namespace {
__extension__ typedef __int128 i128;

constexpr double kPi = std::numbers::pi;
// Limits that keep any file's cost bounded: objects (with the copies of step and repeat), the
// edges of all regions, the primitives of one macro, parentheses in an expression, macro variables.
constexpr std::size_t kMaxObjektu = 4'000'000;
constexpr std::size_t kMaxUseku = 16'000'000;
constexpr std::size_t kMaxPrimitivuMakra = 100'000;
constexpr int kMaxHloubka = 64;
constexpr int kMaxPromenna = 9999;
constexpr std::size_t kMaxUzlu = 4096; // nodes of one macro expression

bool Cislice(char c) {
    return c >= '0' && c <= '9';
}

// ---------------------------------------------------------------------------------------------
// Macro expressions: numbers, $n, unary signs, + - x / and parentheses, kept as a tree of nodes.
struct TUzel {
    char Op = 'n'; // 'n' number, '$' variable, '~' negation, '+', '-', 'x', '/'
    double Hodnota = 0;
    int Promenna = 0;
    int L = -1, R = -1;
};

struct TVyraz {
    std::vector<TUzel> Uzly;
    int Koren = -1;
};

class TRozborVyrazu {
public:
    TRozborVyrazu(std::string_view t, TVyraz& v) : m_t(t), m_v(v) {}
    // Empty on success, else what is wrong.
    QString Rozeber() {
        m_v.Koren = Soucet(0);
        if (!m_chyba.isEmpty()) return m_chyba;
        Mezery();
        if (m_i != m_t.size()) return QStringLiteral("nečitelný výraz makra");
        return {};
    }

private:
    void Mezery() {
        while (m_i < m_t.size() && (m_t[m_i] == ' ' || m_t[m_i] == '\t'))
            ++m_i;
    }
    int Pridej(TUzel u) {
        // A chain of operators is evaluated by recursion as deep as it is long: bounded here.
        if (m_v.Uzly.size() >= kMaxUzlu) {
            if (m_chyba.isEmpty()) m_chyba = QStringLiteral("výraz makra je příliš dlouhý");
            return -1;
        }
        m_v.Uzly.push_back(u);
        return int(m_v.Uzly.size()) - 1;
    }
    int Soucet(int hloubka) {
        int l = Soucin(hloubka);
        for (;;) {
            Mezery();
            if (!m_chyba.isEmpty() || m_i >= m_t.size() || (m_t[m_i] != '+' && m_t[m_i] != '-')) return l;
            const char op = m_t[m_i++];
            const int r = Soucin(hloubka);
            l = Pridej({op, 0, 0, l, r});
        }
    }
    int Soucin(int hloubka) {
        int l = Clen(hloubka);
        for (;;) {
            Mezery();
            if (!m_chyba.isEmpty() || m_i >= m_t.size()) return l;
            const char c = m_t[m_i];
            if (c != 'x' && c != 'X' && c != '/') return l;
            ++m_i;
            const int r = Clen(hloubka);
            l = Pridej({c == '/' ? '/' : 'x', 0, 0, l, r});
        }
    }
    int Clen(int hloubka) {
        if (hloubka > kMaxHloubka) {
            m_chyba = QStringLiteral("výraz makra je vnořen příliš hluboko");
            return -1;
        }
        Mezery();
        if (m_i >= m_t.size()) {
            m_chyba = QStringLiteral("neúplný výraz makra");
            return -1;
        }
        const char c = m_t[m_i];
        if (c == '+' || c == '-') {
            ++m_i;
            const int r = Clen(hloubka + 1);
            return c == '-' ? Pridej({'~', 0, 0, r, -1}) : r;
        }
        if (c == '(') {
            ++m_i;
            const int r = Soucet(hloubka + 1);
            Mezery();
            if (m_i >= m_t.size() || m_t[m_i] != ')') {
                if (m_chyba.isEmpty()) m_chyba = QStringLiteral("chybí pravá závorka ve výrazu makra");
                return -1;
            }
            ++m_i;
            return r;
        }
        if (c == '$') {
            ++m_i;
            long n = 0;
            const std::size_t z = m_i;
            while (m_i < m_t.size() && Cislice(m_t[m_i]) && n <= kMaxPromenna)
                n = n * 10 + (m_t[m_i++] - '0');
            if (m_i == z || n < 1 || n > kMaxPromenna) {
                m_chyba = QStringLiteral("neplatná proměnná makra");
                return -1;
            }
            return Pridej({'$', 0, int(n), -1, -1});
        }
        // A number: digits with at most one point.
        const std::size_t z = m_i;
        bool tecka = false, cislice = false;
        while (m_i < m_t.size() && (Cislice(m_t[m_i]) || (m_t[m_i] == '.' && !tecka))) {
            if (m_t[m_i] == '.')
                tecka = true;
            else
                cislice = true;
            ++m_i;
        }
        if (!cislice) {
            m_chyba = QStringLiteral("nečitelný výraz makra");
            return -1;
        }
        const std::string s(m_t.substr(z, m_i - z));
        return Pridej({'n', std::strtod(s.c_str(), nullptr), 0, -1, -1});
    }

    std::string_view m_t;
    TVyraz& m_v;
    std::size_t m_i = 0;
    QString m_chyba;
};

// The value of a node; false with a reason for a division by zero or a number that is not finite.
bool Vycisli(const TVyraz& v, int u, const std::vector<double>& promenne, double& h, QString& chyba) {
    if (u < 0 || std::size_t(u) >= v.Uzly.size()) {
        h = 0;
        return true;
    }
    const TUzel& n = v.Uzly[std::size_t(u)];
    double l = 0, r = 0;
    switch (n.Op) {
    case 'n':
        h = n.Hodnota;
        break;
    case '$':
        h = std::size_t(n.Promenna) < promenne.size() ? promenne[std::size_t(n.Promenna)] : 0;
        break;
    case '~':
        if (!Vycisli(v, n.L, promenne, l, chyba)) return false;
        h = -l;
        break;
    default:
        if (!Vycisli(v, n.L, promenne, l, chyba) || !Vycisli(v, n.R, promenne, r, chyba)) return false;
        if (n.Op == '/' && r == 0) {
            chyba = QStringLiteral("dělení nulou ve výrazu makra");
            return false;
        }
        h = n.Op == '+' ? l + r : n.Op == '-' ? l - r : n.Op == 'x' ? l * r : l / r;
    }
    if (!std::isfinite(h)) {
        chyba = QStringLiteral("výraz makra nemá konečnou hodnotu");
        return false;
    }
    return true;
}

// One statement of a macro's body: a primitive with its parameters, or an assignment.
struct TPrikazMakra {
    int Kod = -1;     // the primitive's code; -1 for an assignment
    int Promenna = 0; // the assigned variable
    std::vector<TVyraz> Parametry;
};

struct TMakro {
    std::vector<TPrikazMakra> Prikazy;
    int Radek = 0;
};

// ---------------------------------------------------------------------------------------------
struct TZaznamPoznamky {
    int Pocet = 0;
    int PrvniRadek = 0;
};

TBod Otoc(TBod b, double stupne) {
    // Right angles turn exactly; others through sines, rounded once.
    const double n = stupne / 90;
    if (n == std::floor(n) && std::abs(n) < 1e9) {
        const long long k = ((long long)n % 4 + 4) % 4;
        switch (k) {
        case 0:
            return b;
        case 1:
            return {-b.Y, b.X};
        case 2:
            return {-b.X, -b.Y};
        default:
            return {b.Y, -b.X};
        }
    }
    const double u = stupne * kPi / 180, c = std::cos(u), s = std::sin(u);
    return {TDelka(std::llround(double(b.X) * c - double(b.Y) * s)),
            TDelka(std::llround(double(b.X) * s + double(b.Y) * c))};
}

class TCteniGerberu {
public:
    explicit TCteniGerberu(const QString& jmeno) : m_jmeno(jmeno) {}
    void Cti(std::string_view obsah);
    TGerberVrstva Vysledek();

private:
    [[noreturn]] void Chyba(const QString& proc) const;
    void Poznamenej(const QString& co);
    void Blok(std::string_view b);
    void Rozsireny(std::string_view obsah);
    void Parametr(std::string_view b);
    void Definice(std::string_view b);
    void Makro(std::string_view jmeno, const std::vector<std::string_view>& bloky);
    void Atribut(std::string_view b);
    void Krok(std::string_view b);
    void UkonciKrok();
    void Format(std::string_view b);

    TDelka Souradnice(std::string_view cislice, bool osaX) const;
    TDelka Delka(std::string_view text, bool zaporna = false) const;
    TDelka DelkaZCisla(double v) const;
    double Cislo(std::string_view text) const;
    void Jednotky(bool palce, bool prikazem);

    void Operace(int d, bool maX, bool maY, TDelka x, TDelka y, bool maI, bool maJ, TDelka i, TDelka j);
    void PridejObjekt(TGerberObjekt o);
    void UkonciObrys();
    bool StredOblouku(TBod a, TBod b, TDelka i, TDelka j, bool protiSmeru, TBod& c) const;

    QString m_jmeno;
    TGerberVrstva m_v;
    int m_radek = 1, m_radekPrikazu = 1;
    std::string m_prikaz;      // the statement being read, when it had to be gathered
    std::string_view m_ukazka; // the statement being read, for the error text

    // Format and units.
    bool m_format = false, m_jednotky = false, m_palce = false;
    bool m_prirustkove = false, m_koncoveNuly = false;
    int m_celeX = 0, m_desetinX = 0, m_celeY = 0, m_desetinY = 0;
    bool m_soucast = false; // some coordinate was read before the units were stated

    // Graphics state.
    TBod m_bod;
    int m_interpolace = 1;                             // 1 linear, 2 clockwise, 3 anticlockwise
    bool m_kvadrant = false, m_kvadrantUveden = false; // true: G75 (multi quadrant)
    int m_clona = -1;                                  // index into Clony
    int m_posledniD = 0;                               // D01..D03 for statements that leave it out
    bool m_tmavy = true;
    bool m_oblast = false;
    bool m_konec = false;
    std::map<std::int32_t, int> m_cislaClon;
    std::map<std::string, TMakro> m_makra;

    // The current region's contour.
    bool m_obrys = false;
    TOblast m_aktualni;
    int m_radekObrysu = 0;

    // Attributes: the aperture attributes' function, the object attributes.
    TFunkceClony m_funkce = TFunkceClony::Neuvedena;
    std::string m_textFunkce;
    TAtributyObjektu m_atributy;
    int m_indexAtributu = -1;

    // Step and repeat.
    bool m_krok = false;
    long long m_krokX = 1, m_krokY = 1;
    TDelka m_krokI = 0, m_krokJ = 0;
    std::size_t m_zacatekKroku = 0;

    std::size_t m_useku = 0;
    // Notes by their text, in the order of their first appearance.
    std::vector<std::pair<QString, TZaznamPoznamky>> m_poznamky;
};

void TCteniGerberu::Chyba(const QString& proc) const {
    std::string ukazka;
    for (char c : m_ukazka) {
        if (ukazka.size() >= 60) {
            ukazka += "...";
            break;
        }
        ukazka += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    throw EConvertError(QStringLiteral("Soubor nelze načíst jako Gerber: řádek %1 „%2“ – %3.")
                            .arg(m_radekPrikazu)
                            .arg(QString::fromLatin1(ukazka.data(), qsizetype(ukazka.size())), proc));
}

void TCteniGerberu::Poznamenej(const QString& co) {
    for (auto& [text, z] : m_poznamky)
        if (text == co) {
            ++z.Pocet;
            return;
        }
    m_poznamky.push_back({co, {1, m_radekPrikazu}});
}

// How often a text occurs in the file: for reserving the lists at once.
std::size_t Vyskytu(std::string_view obsah, std::string_view co) {
    std::size_t n = 0;
    for (std::size_t i = obsah.find(co); i != std::string_view::npos; i = obsah.find(co, i + co.size()))
        ++n;
    return n;
}

void TCteniGerberu::Cti(std::string_view obsah) {
    if (obsah.substr(0, 3) == "\xEF\xBB\xBF") obsah.remove_prefix(3);
    // The objects are the flashes and draws (and a few regions); the object attributes change at
    // most at each %TO. Growing the lists by copying would cost more than reading.
    m_v.Objekty.reserve(std::min(kMaxObjektu, Vyskytu(obsah, "D03") + Vyskytu(obsah, "D01") + 16));
    m_v.AtributyObjektu.reserve(std::min(kMaxObjektu, Vyskytu(obsah, "TO.")));
    const std::size_t n = obsah.size();
    std::size_t i = 0;
    while (i < n && !m_konec) {
        const char c = obsah[i];
        if (c == '\n') {
            ++m_radek;
            ++i;
            continue;
        }
        if (c == '\r' || c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        m_radekPrikazu = m_radek;
        m_prikaz.clear();
        if (c == '%') {
            // An extended statement runs to the next '%'; its line ends do not count.
            ++i;
            const std::size_t z = i;
            while (i < n && obsah[i] != '%') {
                if (obsah[i] == '\n') ++m_radek;
                ++i;
            }
            std::string_view cely = obsah.substr(z, i - z);
            for (char d : cely)
                if (d != '\r' && d != '\n') m_prikaz += d;
            m_ukazka = m_prikaz;
            if (i >= n) Chyba(QStringLiteral("příkaz v procentech není uzavřen („%“ chybí)"));
            ++i;
            Rozsireny(m_prikaz);
            continue;
        }
        // A plain statement runs to its '*'; line ends inside it do not count. Most stand on one
        // line and are read where they stand.
        {
            std::size_t k = i;
            while (k < n && obsah[k] != '*' && obsah[k] != '\n' && obsah[k] != '\r' && obsah[k] != '%')
                ++k;
            if (k < n && obsah[k] == '*') {
                m_ukazka = obsah.substr(i, k - i);
                i = k + 1;
                Blok(m_ukazka);
                continue;
            }
        }
        while (i < n && obsah[i] != '*') {
            if (obsah[i] == '\n')
                ++m_radek;
            else if (obsah[i] != '\r')
                m_prikaz += obsah[i];
            if (obsah[i] == '%') break;
            ++i;
        }
        m_ukazka = m_prikaz;
        if (i >= n || obsah[i] == '%') {
            // A G04 comment without its '*' at the file's end is only a comment.
            if (m_prikaz.rfind("G04", 0) == 0 && i >= n) break;
            Chyba(QStringLiteral("příkaz nekončí hvězdičkou"));
        }
        ++i;
        Blok(m_prikaz);
    }
}

// ---------------------------------------------------------------------------------------------
// Numbers.
double TCteniGerberu::Cislo(std::string_view text) const {
    // A decimal number with an optional sign, as apertures and steps have them ("0.8", "-.5", "1").
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool cislice = false, tecka = false;
    for (; i < text.size(); ++i) {
        if (Cislice(text[i]))
            cislice = true;
        else if (text[i] == '.' && !tecka)
            tecka = true;
        else
            break;
    }
    if (!cislice || i != text.size() || text.size() > 400)
        Chyba(
            QStringLiteral("„%1“ není číslo").arg(QString::fromLatin1(text.data(), qsizetype(text.size()))));
    const std::string s(text);
    const double v = std::strtod(s.c_str(), nullptr);
    if (!std::isfinite(v)) Chyba(QStringLiteral("číslo je mimo rozsah"));
    return v;
}

TDelka TCteniGerberu::Delka(std::string_view text, bool zaporna) const {
    // Exact: the digits as an integer scaled by the units, rounded once.
    std::size_t i = 0;
    bool minus = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) minus = text[i++] == '-';
    i128 mantisa = 0;
    int desetin = 0, cislic = 0;
    bool tecka = false, cislice = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (Cislice(c)) {
            cislice = true;
            if (mantisa == 0 && c == '0' && !tecka) continue;
            if (cislic >= 28) {
                if (!tecka) Chyba(QStringLiteral("rozměr je mimo rozsah"));
                continue; // further decimals are far below a unit
            }
            mantisa = mantisa * 10 + (c - '0');
            ++cislic;
            if (tecka) ++desetin;
        } else if (c == '.' && !tecka) {
            tecka = true;
        } else {
            Chyba(QStringLiteral("„%1“ není číslo")
                      .arg(QString::fromLatin1(text.data(), qsizetype(text.size()))));
        }
    }
    if (!cislice) Chyba(QStringLiteral("chybí číslo"));
    if (minus && !zaporna && mantisa != 0) Chyba(QStringLiteral("rozměr nesmí být záporný"));
    i128 jednotka = m_palce ? kDelkaNaPalec : kDelkaNaMm;
    i128 delitel = 1;
    for (int k = 0; k < desetin; ++k)
        delitel *= 10;
    // mantisa < 10^28 and jednotka < 10^9: the product stays below 2^127 (1.7 · 10^38).
    const i128 v = mantisa * jednotka;
    const i128 r = (v + delitel / 2) / delitel;
    if (r > kMezDelky) Chyba(QStringLiteral("rozměr je mimo rozsah"));
    return minus ? -TDelka(r) : TDelka(r);
}

TDelka TCteniGerberu::DelkaZCisla(double v) const {
    const double u = v * double(m_palce ? kDelkaNaPalec : kDelkaNaMm);
    if (!std::isfinite(u) || std::abs(u) > double(kMezDelky))
        Chyba(QStringLiteral("rozměr v makru je mimo rozsah"));
    return TDelka(std::llround(u));
}

TDelka TCteniGerberu::Souradnice(std::string_view t, bool osaX) const {
    if (!m_format) Chyba(QStringLiteral("souřadnice před určením formátu (%FS)"));
    std::size_t i = 0;
    bool minus = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) minus = t[i++] == '-';
    const int cele = osaX ? m_celeX : m_celeY, desetin = osaX ? m_desetinX : m_desetinY;
    // The usual coordinate: digits alone, leading zeros left out, a whole number of units per
    // digit of the last place; exact in 64 bits.
    if (!m_koncoveNuly && t.size() - i <= 18 && t.size() > i) {
        std::int64_t w = 0;
        std::size_t k = i;
        while (k < t.size() && Cislice(t[k]))
            w = w * 10 + (t[k++] - '0');
        static constexpr std::int64_t kMocniny[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
        const std::int64_t jednotka = m_palce ? kDelkaNaPalec : kDelkaNaMm;
        if (k == t.size() && desetin >= 0 && desetin <= 7 && jednotka % kMocniny[desetin] == 0) {
            const std::int64_t nasobek = jednotka / kMocniny[desetin];
            if (w > kMezDelky / nasobek) Chyba(QStringLiteral("souřadnice je mimo rozsah"));
            return minus ? -w * nasobek : w * nasobek;
        }
    }
    i128 v = 0;
    int cislic = 0, zaTeckou = -1;
    for (; i < t.size(); ++i) {
        if (t[i] == '.' && zaTeckou < 0) {
            zaTeckou = 0;
            continue;
        }
        if (!Cislice(t[i])) Chyba(QStringLiteral("nečitelná souřadnice"));
        if (cislic >= 20) Chyba(QStringLiteral("souřadnice je mimo rozsah"));
        v = v * 10 + (t[i] - '0');
        ++cislic;
        if (zaTeckou >= 0) ++zaTeckou;
    }
    if (cislic == 0) Chyba(QStringLiteral("chybí číslice souřadnice"));
    int desetinCisla = desetin;
    if (zaTeckou >= 0) {
        // A point written in the coordinate (not allowed, but some programs do): it is meant.
        desetinCisla = zaTeckou;
    } else if (m_koncoveNuly) {
        // Trailing zeros omitted: the digits count from the left.
        if (cislic > cele + desetin) Chyba(QStringLiteral("souřadnice má víc číslic, než formát dovoluje"));
        desetinCisla = cislic - cele;
    }
    // value = v · 10^-desetinCisla in the file's units.
    i128 cit = v * (m_palce ? kDelkaNaPalec : kDelkaNaMm), jm = 1;
    if (desetinCisla < 0)
        for (int k = 0; k < -desetinCisla; ++k)
            cit *= 10;
    for (int k = 0; k < desetinCisla; ++k)
        jm *= 10;
    const i128 r = (cit + jm / 2) / jm;
    if (r > kMezDelky) Chyba(QStringLiteral("souřadnice je mimo rozsah"));
    return minus ? -TDelka(r) : TDelka(r);
}

void TCteniGerberu::Jednotky(bool palce, bool prikazem) {
    if (m_jednotky && palce != m_palce && (!m_cislaClon.empty() || !m_v.Objekty.empty()))
        Poznamenej(QStringLiteral("změna jednotek uprostřed souboru"));
    m_palce = palce;
    m_jednotky = true;
    (void)prikazem;
}

// ---------------------------------------------------------------------------------------------
// Plain statements: G, D and M codes with coordinates.
void TCteniGerberu::Blok(std::string_view b) {
    if (b.empty()) return;
    if (b.size() >= 3 && b[0] == 'G' && b[1] == '0' && b[2] == '4') {
        std::string_view k = b.substr(3);
        while (!k.empty() && k.front() == ' ')
            k.remove_prefix(1);
        // X2 attributes written as comments: "G04 #@! TF.FileFunction,Copper,L1,Top".
        if (k.substr(0, 3) == "#@!") {
            k.remove_prefix(3);
            while (!k.empty() && k.front() == ' ')
                k.remove_prefix(1);
            if (k.size() >= 2 && k[0] == 'T' && (k[1] == 'F' || k[1] == 'A' || k[1] == 'O' || k[1] == 'D'))
                Atribut(k);
        }
        return;
    }
    if (b.size() == 1 && b[0] == 'G') Chyba(QStringLiteral("neúplný kód G"));
    bool maX = false, maY = false, maI = false, maJ = false;
    TDelka x = 0, y = 0, ii = 0, jj = 0;
    int d = -1;
    std::size_t i = 0;
    auto cislo = [&](std::size_t& k) {
        const std::size_t z = k;
        if (k < b.size() && (b[k] == '+' || b[k] == '-')) ++k;
        while (k < b.size() && (Cislice(b[k]) || b[k] == '.'))
            ++k;
        return b.substr(z, k - z);
    };
    auto kod = [&](std::size_t& k) {
        long n = 0;
        const std::size_t z = k;
        while (k < b.size() && Cislice(b[k])) {
            if (n < 100000) n = n * 10 + (b[k] - '0');
            ++k;
        }
        if (k == z) Chyba(QStringLiteral("chybí číslo kódu"));
        return n;
    };
    while (i < b.size()) {
        const char c = b[i++];
        switch (c) {
        case 'G': {
            const long g = kod(i);
            switch (g) {
            case 1:
                m_interpolace = 1;
                break;
            case 2:
                m_interpolace = 2;
                break;
            case 3:
                m_interpolace = 3;
                break;
            case 10:
            case 11:
            case 12:
                Poznamenej(QStringLiteral("zastaralý kód G%1 (čte se jako G01)").arg(g));
                m_interpolace = 1;
                break;
            case 36:
                if (m_oblast) Chyba(QStringLiteral("G36 uvnitř oblasti"));
                m_oblast = true;
                m_obrys = false;
                break;
            case 37:
                if (!m_oblast) Chyba(QStringLiteral("G37 bez G36"));
                UkonciObrys();
                m_oblast = false;
                break;
            case 54:
                Poznamenej(QStringLiteral("zastaralý kód G54"));
                break;
            case 55:
                Poznamenej(QStringLiteral("zastaralý kód G55"));
                break;
            case 70:
                Poznamenej(QStringLiteral("zastaralý kód G70 (palce)"));
                Jednotky(true, true);
                break;
            case 71:
                Poznamenej(QStringLiteral("zastaralý kód G71 (milimetry)"));
                Jednotky(false, true);
                break;
            case 74:
                m_kvadrant = false;
                m_kvadrantUveden = true;
                break;
            case 75:
                m_kvadrant = true;
                m_kvadrantUveden = true;
                break;
            case 90:
                Poznamenej(QStringLiteral("zastaralý kód G90"));
                m_prirustkove = false;
                break;
            case 91:
                Poznamenej(QStringLiteral("zastaralý kód G91 (přírůstkové souřadnice)"));
                m_prirustkove = true;
                break;
            default:
                Chyba(QStringLiteral("neznámý kód G%1").arg(g));
            }
            break;
        }
        case 'D': {
            const long n = kod(i);
            if (n >= 1 && n <= 3) {
                d = int(n);
            } else if (n >= 10) {
                const auto it = m_cislaClon.find(std::int32_t(n));
                if (it == m_cislaClon.end()) Chyba(QStringLiteral("clona D%1 není definována").arg(n));
                if (m_oblast) Chyba(QStringLiteral("výběr clony uvnitř oblasti"));
                m_clona = it->second;
            } else {
                Chyba(QStringLiteral("neplatný kód D%1").arg(n));
            }
            break;
        }
        case 'M': {
            const long m = kod(i);
            if (m == 2) {
                m_konec = true;
            } else if (m == 0 || m == 1) {
                Poznamenej(
                    QStringLiteral("zastaralý kód M%1 (konec souboru)").arg(m, 2, 10, QLatin1Char('0')));
                m_konec = true;
            } else {
                Chyba(QStringLiteral("neznámý kód M%1").arg(m));
            }
            break;
        }
        case 'X':
            x = Souradnice(cislo(i), true), maX = true;
            break;
        case 'Y':
            y = Souradnice(cislo(i), false), maY = true;
            break;
        case 'I':
            ii = Souradnice(cislo(i), true), maI = true;
            break;
        case 'J':
            jj = Souradnice(cislo(i), false), maJ = true;
            break;
        default:
            Chyba(QStringLiteral("neznámý znak „%1“").arg(QLatin1Char(c >= 0x20 && c < 0x7f ? c : '?')));
        }
    }
    if (m_konec) {
        if (m_oblast) Chyba(QStringLiteral("soubor končí uvnitř oblasti (chybí G37)"));
        if (m_krok) UkonciKrok();
        return;
    }
    if (d < 0 && (maX || maY || maI || maJ)) {
        if (m_posledniD == 0) Chyba(QStringLiteral("souřadnice bez operace D01, D02 nebo D03"));
        Poznamenej(QStringLiteral("souřadnice bez kódu D (platí předchozí operace)"));
        d = m_posledniD;
    }
    if (d > 0) {
        m_posledniD = d;
        Operace(d, maX, maY, x, y, maI, maJ, ii, jj);
    }
}

bool TCteniGerberu::StredOblouku(TBod a, TBod b, TDelka i, TDelka j, bool protiSmeru, TBod& c) const {
    if (m_kvadrant) {
        c = {a.X + i, a.Y + j};
        return true;
    }
    // Single quadrant: I and J are distances; the centre is the one of the four that makes an arc
    // of at most 90° in the given direction with the least difference of the radii.
    double nejlepsi = 0;
    bool nalezen = false;
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sy = -1; sy <= 1; sy += 2) {
            const TBod k{a.X + sx * std::abs(i), a.Y + sy * std::abs(j)};
            const double ra = std::hypot(double(a.X - k.X), double(a.Y - k.Y));
            const double rb = std::hypot(double(b.X - k.X), double(b.Y - k.Y));
            double ua = std::atan2(double(a.Y - k.Y), double(a.X - k.X));
            double ub = std::atan2(double(b.Y - k.Y), double(b.X - k.X));
            double s = protiSmeru ? ub - ua : ua - ub;
            while (s < 0)
                s += 2 * kPi;
            while (s >= 2 * kPi)
                s -= 2 * kPi;
            if (s > kPi / 2 + 1e-6) continue;
            const double rozdil = std::abs(ra - rb);
            if (!nalezen || rozdil < nejlepsi) {
                nejlepsi = rozdil;
                c = k;
                nalezen = true;
            }
        }
    return nalezen;
}

void TCteniGerberu::PridejObjekt(TGerberObjekt o) {
    if (m_v.Objekty.size() >= kMaxObjektu)
        Chyba(QStringLiteral("soubor má víc než %1 objektů").arg(kMaxObjektu));
    o.Tmavy = m_tmavy;
    o.Atributy = m_indexAtributu;
    o.Radek = m_radekPrikazu;
    m_v.Objekty.push_back(std::move(o));
}

void TCteniGerberu::Operace(int d, bool maX, bool maY, TDelka x, TDelka y, bool maI, bool maJ, TDelka i,
                            TDelka j) {
    TBod cil = m_bod;
    if (m_prirustkove) {
        if (maX) cil.X += x;
        if (maY) cil.Y += y;
        if (std::abs(cil.X) > kMezDelky || std::abs(cil.Y) > kMezDelky)
            Chyba(QStringLiteral("souřadnice je mimo rozsah"));
    } else {
        if (maX) cil.X = x;
        if (maY) cil.Y = y;
    }
    if (!m_jednotky && !m_soucast) {
        m_soucast = true;
        Poznamenej(QStringLiteral("jednotky nejsou uvedeny (%MO), čte se v palcích"));
    }
    const bool oblouk = m_interpolace != 1;
    TBod stred{};
    if (d == 1 && oblouk) {
        if (!m_kvadrantUveden) {
            Poznamenej(QStringLiteral("chybí G74 nebo G75 (oblouky se čtou jako G74)"));
            m_kvadrantUveden = true;
        }
        if (!maI && !maJ && !m_kvadrant) {
            // An old file's arc without offsets: a straight line.
            Poznamenej(QStringLiteral("oblouk bez I a J (čte se jako úsečka)"));
        } else if (!StredOblouku(m_bod, cil, i, j, m_interpolace == 3, stred)) {
            Chyba(QStringLiteral("oblouk G74 nemá střed, z něhož by byl nejvýše čtvrtkruhem"));
        }
    }
    const bool jeOblouk = d == 1 && oblouk && (maI || maJ || m_kvadrant);
    if (jeOblouk) {
        // The end must lie on the circle through the start, up to the rounding of the format.
        const double ra = std::hypot(double(m_bod.X - stred.X), double(m_bod.Y - stred.Y));
        const double rb = std::hypot(double(cil.X - stred.X), double(cil.Y - stred.Y));
        if (std::abs(ra - rb) > 0.05 * double(kDelkaNaMm) + 0.001 * std::max(ra, rb))
            Chyba(QStringLiteral("konec oblouku neleží na jeho kružnici (střed I, J)"));
    }
    switch (d) {
    case 1:
        if (m_oblast) {
            if (!m_obrys) {
                m_obrys = true;
                m_aktualni = TOblast{m_bod, {}};
                m_radekObrysu = m_radekPrikazu;
            }
            if (++m_useku > kMaxUseku) Chyba(QStringLiteral("oblasti mají víc než %1 úseků").arg(kMaxUseku));
            TUsekObrysu u;
            u.Konec = cil;
            if (jeOblouk) {
                u.Stred = stred;
                u.Oblouk = m_interpolace == 3 ? 1 : -1;
                // A single-quadrant arc back to its start is no arc at all.
                if (!m_kvadrant && cil == m_bod) u.Oblouk = 0;
            }
            m_aktualni.Useky.push_back(u);
        } else {
            if (m_clona < 0) Chyba(QStringLiteral("kreslení bez vybrané clony"));
            const TClona& c = m_v.Clony[std::size_t(m_clona)];
            if (!c.Kruhova && !c.Obdelnikova)
                Chyba(
                    QStringLiteral("clonou D%1 nelze kreslit (jen kruhovou nebo obdélníkovou)").arg(c.Cislo));
            TGerberObjekt o;
            o.Druh = TDruhObjektu::Tah;
            o.Clona = m_clona;
            o.Funkce = c.Funkce;
            o.Poloha = m_bod;
            o.Konec = cil;
            if (jeOblouk && !(!m_kvadrant && cil == m_bod)) {
                o.Oblouk = m_interpolace == 3 ? 1 : -1;
                o.Stred = stred;
            }
            TPrimitiv p;
            if (o.Oblouk != 0) {
                p.Druh = TDruhPrimitivu::Oblouk;
                p.A = o.Poloha, p.B = o.Konec, p.Stred = o.Stred, p.ProtiSmeru = o.Oblouk > 0;
                // A rectangle's half diagonal is below half the sum of its sides.
                p.Prumer = c.Kruhova ? c.Prumer : c.Sirka + c.Vyska;
            } else {
                p.Druh = TDruhPrimitivu::Tah;
                p.A = o.Poloha, p.B = o.Konec;
                p.Prumer = 0;
            }
            o.Ramecek = RamecekPrimitivu(p);
            if (o.Oblouk == 0) {
                const TDelka sx = c.Kruhova ? (c.Prumer + 1) / 2 : (c.Sirka + 1) / 2;
                const TDelka sy = c.Kruhova ? (c.Prumer + 1) / 2 : (c.Vyska + 1) / 2;
                o.Ramecek = {o.Ramecek.MinX - sx, o.Ramecek.MinY - sy, o.Ramecek.MaxX + sx,
                             o.Ramecek.MaxY + sy};
            }
            PridejObjekt(std::move(o));
        }
        break;
    case 2:
        if (m_oblast) UkonciObrys();
        break;
    case 3: {
        if (m_oblast) Chyba(QStringLiteral("D03 uvnitř oblasti"));
        if (m_clona < 0) Chyba(QStringLiteral("ploška bez vybrané clony"));
        const TClona& c = m_v.Clony[std::size_t(m_clona)];
        TGerberObjekt o;
        o.Druh = TDruhObjektu::Ploska;
        o.Clona = m_clona;
        o.Funkce = c.Funkce;
        o.Poloha = cil;
        if (!c.Ramecek.Prazdny())
            o.Ramecek = {c.Ramecek.MinX + cil.X, c.Ramecek.MinY + cil.Y, c.Ramecek.MaxX + cil.X,
                         c.Ramecek.MaxY + cil.Y};
        PridejObjekt(std::move(o));
        break;
    }
    default:
        break;
    }
    m_bod = cil;
}

void TCteniGerberu::UkonciObrys() {
    if (!m_obrys) return;
    m_obrys = false;
    if (m_aktualni.Useky.empty()) return;
    if (m_aktualni.Useky.back().Konec != m_aktualni.Zacatek) {
        Poznamenej(QStringLiteral("neuzavřený obrys oblasti (uzavřen úsečkou)"));
        TUsekObrysu u;
        u.Konec = m_aktualni.Zacatek;
        m_aktualni.Useky.push_back(u);
    }
    TGerberObjekt o;
    o.Druh = TDruhObjektu::Oblast;
    o.Funkce = m_funkce;
    o.Poloha = m_aktualni.Zacatek;
    o.Oblast = std::int32_t(m_v.Oblasti.size());
    TPrimitiv p;
    p.Druh = TDruhPrimitivu::Oblast;
    p.A = m_aktualni.Zacatek;
    p.Useky = m_aktualni.Useky; // for the box only
    o.Ramecek = RamecekPrimitivu(p);
    m_v.Oblasti.push_back(std::move(m_aktualni));
    m_aktualni = {};
    const int r = m_radekPrikazu;
    m_radekPrikazu = m_radekObrysu;
    PridejObjekt(std::move(o));
    m_radekPrikazu = r;
}

// ---------------------------------------------------------------------------------------------
// Extended statements between '%' signs: one or more blocks ending in '*'.
void TCteniGerberu::Rozsireny(std::string_view obsah) {
    std::vector<std::string_view> bloky;
    std::size_t z = 0;
    for (std::size_t i = 0; i < obsah.size(); ++i)
        if (obsah[i] == '*') {
            bloky.push_back(obsah.substr(z, i - z));
            z = i + 1;
        }
    std::string_view zbytek = obsah.substr(z);
    while (!zbytek.empty() && (zbytek.front() == ' ' || zbytek.front() == '\t'))
        zbytek.remove_prefix(1);
    if (!zbytek.empty()) Chyba(QStringLiteral("příkaz nekončí hvězdičkou"));
    if (bloky.empty()) return;
    if (bloky[0].substr(0, 2) == "AM") {
        Makro(bloky[0].substr(2), bloky);
        return;
    }
    for (std::string_view b : bloky) {
        while (!b.empty() && (b.front() == ' ' || b.front() == '\t'))
            b.remove_prefix(1);
        if (b.empty()) continue;
        Parametr(b);
    }
}

namespace {
// Whether the values of an image statement ("A1.0B1.0", "0") all equal `hodnota`: each a decimal
// number, after its letter of `pismena` when there are letters ("" for one bare value), blanks
// between allowed, a letter at most once; none given counts as the identity.
bool HodnotyObrazu(std::string_view t, std::string_view pismena, double hodnota) {
    std::size_t i = 0;
    auto mezery = [&] {
        while (i < t.size() && (t[i] == ' ' || t[i] == '\t'))
            ++i;
    };
    std::string videna;
    mezery();
    while (i < t.size()) {
        if (!pismena.empty()) {
            if (pismena.find(t[i]) == std::string_view::npos || videna.find(t[i]) != std::string::npos)
                return false;
            videna += t[i++];
            mezery();
        }
        const std::size_t z = i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        bool cislice = false, tecka = false;
        for (; i < t.size(); ++i) {
            if (Cislice(t[i]))
                cislice = true;
            else if (t[i] == '.' && !tecka)
                tecka = true;
            else
                break;
        }
        if (!cislice) return false;
        if (std::strtod(std::string(t.substr(z, i - z)).c_str(), nullptr) != hodnota) return false;
        mezery();
        if (pismena.empty()) return i == t.size();
    }
    return true;
}

// A parameter of an aperture without the blanks around it ("C, 0.2540" as P-CAD writes it).
std::string_view BezMezer(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
        t.remove_suffix(1);
    return t;
}
} // namespace

void TCteniGerberu::Parametr(std::string_view b) {
    const std::string_view k = b.substr(0, 2);
    const std::string_view zbytek = b.substr(std::min<std::size_t>(2, b.size()));
    if (k == "FS") return Format(zbytek);
    if (k == "MO") {
        if (zbytek == "MM") return Jednotky(false, true);
        if (zbytek == "IN") return Jednotky(true, true);
        Chyba(QStringLiteral("neznámé jednotky"));
    }
    if (k == "AD") return Definice(zbytek);
    if (k == "LP") {
        if (m_oblast && m_obrys) Chyba(QStringLiteral("změna polarity uvnitř oblasti"));
        if (zbytek == "D")
            m_tmavy = true;
        else if (zbytek == "C")
            m_tmavy = false;
        else
            Chyba(QStringLiteral("neznámá polarita"));
        return;
    }
    if (k == "SR") return Krok(zbytek);
    if (k == "TF" || k == "TA" || k == "TO" || k == "TD") return Atribut(b);
    if (k == "IP") {
        if (zbytek == "POS") return Poznamenej(QStringLiteral("zastaralý příkaz IP"));
        Chyba(QStringLiteral("obrácený obraz (IPNEG) není podporován"));
    }
    // The deprecated image statements in their identity forms are harmless: every way of writing a
    // value (OFA0B0, OFA0.0B0.0, IR0, MIA0B0, SFA1.00000B1.00000 as Allegro and FAB3000 write it).
    // A real offset, rotation, mirror or scale is refused.
    if (k == "OF") {
        if (HodnotyObrazu(zbytek, "AB", 0)) return Poznamenej(QStringLiteral("zastaralý příkaz OF"));
        Chyba(QStringLiteral("posunutí obrazu (OF) jiné než nulové není podporováno"));
    }
    if (k == "IR") {
        if (HodnotyObrazu(zbytek, "", 0)) return Poznamenej(QStringLiteral("zastaralý příkaz IR"));
        Chyba(QStringLiteral("otočení obrazu (IR) není podporováno"));
    }
    if (k == "MI") {
        if (HodnotyObrazu(zbytek, "AB", 0)) return Poznamenej(QStringLiteral("zastaralý příkaz MI"));
        Chyba(QStringLiteral("zrcadlení obrazu (MI) není podporováno"));
    }
    if (k == "SF") {
        if (HodnotyObrazu(zbytek, "AB", 1)) return Poznamenej(QStringLiteral("zastaralý příkaz SF"));
        Chyba(QStringLiteral("měřítko obrazu (SF) jiné než 1 není podporováno"));
    }
    if (k == "AS") {
        if (zbytek == "AXBY") return Poznamenej(QStringLiteral("zastaralý příkaz AS"));
        Chyba(QStringLiteral("záměna os (AS) není podporována"));
    }
    if (k == "IN" || k == "LN" || k == "IJ" || k == "IO" || k == "PF" || k == "KO" || k == "IC")
        return Poznamenej(QStringLiteral("zastaralý příkaz %1").arg(QString::fromLatin1(k.data(), 2)));
    if (k == "LM" || k == "LR" || k == "LS") {
        // Mirroring, rotating or scaling the apertures: harmless when it leaves them as they are.
        if ((k == "LM" && zbytek == "N") || (k == "LR" && (zbytek == "0" || zbytek == "0.0")) ||
            (k == "LS" && (zbytek == "1" || zbytek == "1.0")))
            return;
        Chyba(
            QStringLiteral("transformace clon (%1) není podporována").arg(QString::fromLatin1(k.data(), 2)));
    }
    Poznamenej(QStringLiteral("neznámý příkaz %%1").arg(QString::fromLatin1(k.data(), qsizetype(k.size()))));
}

void TCteniGerberu::Format(std::string_view t) {
    // "LAX36Y36", "LAN2X25Y25", "TIX23Y23", "LAX26Y26G?D?M?" in older files.
    std::size_t i = 0;
    if (i < t.size() && (t[i] == 'L' || t[i] == 'T' || t[i] == 'D')) {
        if (t[i] == 'T') Poznamenej(QStringLiteral("zastaralý formát s vynechanými koncovými nulami"));
        m_koncoveNuly = t[i] == 'T';
        ++i;
    } else {
        Chyba(QStringLiteral("formát souřadnic neuvádí vynechávání nul (L nebo T)"));
    }
    if (i < t.size() && (t[i] == 'A' || t[i] == 'I')) {
        if (t[i] == 'I') Poznamenej(QStringLiteral("zastaralé přírůstkové souřadnice"));
        m_prirustkove = t[i] == 'I';
        ++i;
    } else {
        Chyba(QStringLiteral("formát souřadnic neuvádí absolutní nebo přírůstkové souřadnice"));
    }
    bool x = false, y = false;
    while (i < t.size()) {
        const char c = t[i++];
        if ((c == 'X' || c == 'Y') && i + 1 < t.size() + 0 && Cislice(t[i]) && Cislice(t[i + 1])) {
            const int cele = t[i] - '0', desetin = t[i + 1] - '0';
            i += 2;
            if (desetin > 7 || cele + desetin > 16 || cele + desetin == 0)
                Chyba(QStringLiteral("formát souřadnic %1.%2 není podporován").arg(cele).arg(desetin));
            if (c == 'X')
                m_celeX = cele, m_desetinX = desetin, x = true;
            else
                m_celeY = cele, m_desetinY = desetin, y = true;
        } else if ((c == 'N' || c == 'G' || c == 'D' || c == 'M') && i < t.size() && Cislice(t[i])) {
            ++i;
        } else {
            Chyba(QStringLiteral("nečitelný formát souřadnic"));
        }
    }
    if (!x || !y) Chyba(QStringLiteral("formát souřadnic neuvádí číslice X a Y"));
    m_format = true;
}

void TCteniGerberu::Atribut(std::string_view b) {
    const std::string_view druh = b.substr(0, 2);
    std::string_view zbytek = b.substr(2);
    const std::size_t carka = zbytek.find(',');
    const std::string_view jmeno = zbytek.substr(0, carka);
    const std::string_view hodnota =
        carka == std::string_view::npos ? std::string_view() : zbytek.substr(carka + 1);
    auto prvni = [](std::string_view h) { return h.substr(0, h.find(',')); };
    if (druh == "TF") {
        if (jmeno == ".FileFunction") m_v.FunkceSouboru = std::string(hodnota);
        return;
    }
    if (druh == "TA") {
        if (jmeno == ".AperFunction") {
            m_textFunkce = std::string(prvni(hodnota));
            const std::string_view f = prvni(hodnota);
            if (f == "ComponentPad")
                m_funkce = TFunkceClony::PloskaSoucastky;
            else if (f == "ViaPad")
                m_funkce = TFunkceClony::PloskaProkovu;
            else if (f == "SMDPad" || f == "BGAPad")
                m_funkce = TFunkceClony::PloskaSmd;
            else if (f.size() > 3 && f.substr(f.size() - 3) == "Pad")
                m_funkce = TFunkceClony::JinaPloska;
            else if (f == "Conductor" || f == "EtchedComponent")
                m_funkce = TFunkceClony::Spoj;
            else
                m_funkce = TFunkceClony::Jina;
        }
        return;
    }
    if (druh == "TO") {
        if (jmeno == ".C")
            m_atributy.Soucastka = std::string(hodnota);
        else if (jmeno == ".P")
            m_atributy.Vyvod = std::string(hodnota);
        else if (jmeno == ".N")
            m_atributy.Sit = std::string(hodnota);
        else
            return;
    } else if (druh == "TD") {
        if (jmeno.empty() || jmeno == ".AperFunction") {
            m_funkce = TFunkceClony::Neuvedena;
            m_textFunkce.clear();
        }
        if (jmeno.empty())
            m_atributy = {};
        else if (jmeno == ".C")
            m_atributy.Soucastka.clear();
        else if (jmeno == ".P")
            m_atributy.Vyvod.clear();
        else if (jmeno == ".N")
            m_atributy.Sit.clear();
        else
            return;
    } else {
        return;
    }
    // The object attributes as a set: a new entry only when they changed.
    if (m_atributy == TAtributyObjektu{}) {
        m_indexAtributu = -1;
    } else if (m_indexAtributu < 0 || !(m_v.AtributyObjektu[std::size_t(m_indexAtributu)] == m_atributy)) {
        m_v.AtributyObjektu.push_back(m_atributy);
        m_indexAtributu = int(m_v.AtributyObjektu.size()) - 1;
    }
}

void TCteniGerberu::Krok(std::string_view t) {
    if (m_oblast) Chyba(QStringLiteral("opakování (SR) uvnitř oblasti"));
    if (m_krok) UkonciKrok();
    if (t.empty()) return;
    long long x = 1, y = 1;
    TDelka i = 0, j = 0;
    std::size_t k = 0;
    while (k < t.size()) {
        const char c = t[k++];
        std::size_t z = k;
        while (k < t.size() && (Cislice(t[k]) || t[k] == '.' || t[k] == '-' || t[k] == '+'))
            ++k;
        const std::string_view h = t.substr(z, k - z);
        if (c == 'X' || c == 'Y') {
            const double n = Cislo(h);
            if (n < 1 || n != std::floor(n) || n > 1e6)
                Chyba(QStringLiteral("počet opakování musí být celé číslo od 1 do 1000000"));
            (c == 'X' ? x : y) = (long long)n;
        } else if (c == 'I' || c == 'J') {
            (c == 'I' ? i : j) = Delka(h, true);
        } else {
            Chyba(QStringLiteral("nečitelné opakování (SR)"));
        }
    }
    m_krok = true;
    m_krokX = x, m_krokY = y, m_krokI = i, m_krokJ = j;
    m_zacatekKroku = m_v.Objekty.size();
}

void TCteniGerberu::UkonciKrok() {
    m_krok = false;
    const std::size_t z = m_zacatekKroku, konec = m_v.Objekty.size();
    const std::size_t kopii = std::size_t(m_krokX) * std::size_t(m_krokY);
    if (kopii <= 1 || konec == z) return;
    if ((konec - z) > kMaxObjektu / kopii || konec + (konec - z) * (kopii - 1) > kMaxObjektu)
        Chyba(QStringLiteral("opakování (SR) by dalo víc než %1 objektů").arg(kMaxObjektu));
    // Every copy stays within the range of coordinates: the block's points and boxes, moved by
    // the farthest step each way.
    TRamecek blok;
    for (std::size_t o = z; o < konec; ++o) {
        const TGerberObjekt& k = m_v.Objekty[o];
        blok.Pridej(k.Ramecek);
        blok.Pridej(k.Poloha);
        blok.Pridej(k.Konec);
        blok.Pridej(k.Stred);
    }
    const double dx = double(m_krokI) * double(m_krokX - 1), dy = double(m_krokJ) * double(m_krokY - 1);
    if (double(blok.MinX) + std::min(dx, 0.0) < -double(kMezDelky) ||
        double(blok.MaxX) + std::max(dx, 0.0) > double(kMezDelky) ||
        double(blok.MinY) + std::min(dy, 0.0) < -double(kMezDelky) ||
        double(blok.MaxY) + std::max(dy, 0.0) > double(kMezDelky))
        Chyba(QStringLiteral("opakování (SR) vychází mimo rozsah souřadnic"));
    std::size_t useku = 0;
    for (std::size_t o = z; o < konec; ++o)
        if (m_v.Objekty[o].Druh == TDruhObjektu::Oblast)
            useku += m_v.Oblasti[std::size_t(m_v.Objekty[o].Oblast)].Useky.size();
    if (useku > 0 && (useku > kMaxUseku / kopii || m_useku + useku * kopii > kMaxUseku))
        Chyba(QStringLiteral("opakování (SR) by dalo víc než %1 úseků oblastí").arg(kMaxUseku));
    m_useku += useku * (kopii - 1);
    auto posun = [](TBod& b, TDelka dx, TDelka dy) { b.X += dx, b.Y += dy; };
    for (long long ix = 0; ix < m_krokX; ++ix)
        for (long long iy = 0; iy < m_krokY; ++iy) {
            if (ix == 0 && iy == 0) continue;
            const TDelka dx = ix * m_krokI, dy = iy * m_krokJ;
            for (std::size_t o = z; o < konec; ++o) {
                TGerberObjekt k = m_v.Objekty[o];
                posun(k.Poloha, dx, dy);
                posun(k.Konec, dx, dy);
                posun(k.Stred, dx, dy);
                if (!k.Ramecek.Prazdny())
                    k.Ramecek = {k.Ramecek.MinX + dx, k.Ramecek.MinY + dy, k.Ramecek.MaxX + dx,
                                 k.Ramecek.MaxY + dy};
                if (k.Druh == TDruhObjektu::Oblast) {
                    TOblast ob = m_v.Oblasti[std::size_t(k.Oblast)];
                    posun(ob.Zacatek, dx, dy);
                    for (TUsekObrysu& u : ob.Useky) {
                        posun(u.Konec, dx, dy);
                        posun(u.Stred, dx, dy);
                    }
                    k.Oblast = std::int32_t(m_v.Oblasti.size());
                    m_v.Oblasti.push_back(std::move(ob));
                }
                m_v.Objekty.push_back(std::move(k));
            }
        }
}

// ---------------------------------------------------------------------------------------------
// Apertures.
namespace {
TPrimitiv Kruh(TBod c, TDelka prumer, bool pridava = true) {
    TPrimitiv p;
    p.Druh = TDruhPrimitivu::Kruh;
    p.A = c;
    p.Prumer = prumer;
    p.Pridava = pridava;
    return p;
}
TPrimitiv Mnohouhelnik(std::vector<TBod> body, bool pridava = true) {
    TPrimitiv p;
    p.Druh = TDruhPrimitivu::Mnohouhelnik;
    p.Body = std::move(body);
    p.Pridava = pridava;
    return p;
}
// A rectangle of w × h centred on c, turned by `stupne` about the origin.
TPrimitiv Obdelnik(double cx, double cy, double w, double h, double stupne, bool pridava) {
    std::vector<TBod> b;
    const double px[4] = {-w / 2, w / 2, w / 2, -w / 2}, py[4] = {-h / 2, -h / 2, h / 2, h / 2};
    for (int k = 0; k < 4; ++k)
        b.push_back(Otoc({TDelka(std::llround(cx + px[k])), TDelka(std::llround(cy + py[k]))}, stupne));
    return Mnohouhelnik(std::move(b), pridava);
}
} // namespace

void TCteniGerberu::Definice(std::string_view t) {
    // "D10C,0.8X0.4", "D11R,1.2X0.6", "D12RoundRect,0.25X..."
    if (t.empty() || t[0] != 'D') Chyba(QStringLiteral("nečitelná definice clony"));
    std::size_t i = 1;
    long cislo = 0;
    const std::size_t z = i;
    while (i < t.size() && Cislice(t[i])) {
        if (cislo < 100000000) cislo = cislo * 10 + (t[i] - '0');
        ++i;
    }
    if (i == z || cislo < 10 || cislo > 99999999) Chyba(QStringLiteral("neplatné číslo clony"));
    const std::string_view zbytek = t.substr(i);
    const std::size_t carka = zbytek.find(',');
    // Blanks around the template and the parameters, as P-CAD writes them ("C, 0.2540",
    // "MTHOLE, 3.2000 X2.6920 X0.1270 X0.0"), are no part of them.
    const std::string_view sablona = BezMezer(zbytek.substr(0, carka));
    std::vector<std::string_view> parametry;
    if (carka != std::string_view::npos) {
        std::string_view p = zbytek.substr(carka + 1);
        for (;;) {
            const std::size_t x = p.find('X');
            parametry.push_back(BezMezer(p.substr(0, x)));
            if (x == std::string_view::npos) break;
            p.remove_prefix(x + 1);
        }
    }
    if (sablona.empty()) Chyba(QStringLiteral("definice clony bez tvaru"));
    if (!m_jednotky && !m_soucast) {
        m_soucast = true;
        Poznamenej(QStringLiteral("jednotky nejsou uvedeny (%MO), čte se v palcích"));
    }
    TClona c;
    c.Cislo = std::int32_t(cislo);
    c.Popis = std::string(zbytek);
    c.Funkce = m_funkce;
    c.TextFunkce = m_textFunkce;
    auto pocet = [&](std::size_t od, std::size_t az) {
        if (parametry.size() < od || parametry.size() > az)
            Chyba(QStringLiteral("clona %1 má nesprávný počet parametrů")
                      .arg(QString::fromLatin1(sablona.data(), qsizetype(sablona.size()))));
    };
    // The hole of a standard aperture: a round one, or (deprecated) a rectangular one.
    auto otvor = [&](std::size_t k) {
        if (parametry.size() == k + 1) {
            c.Tvar.push_back(Kruh({}, Delka(parametry[k]), false));
        } else if (parametry.size() == k + 2) {
            Poznamenej(QStringLiteral("zastaralý obdélníkový otvor clony"));
            c.Tvar.push_back(
                Obdelnik(0, 0, double(Delka(parametry[k])), double(Delka(parametry[k + 1])), 0, false));
        }
    };
    if (sablona == "C") {
        pocet(1, 3);
        const TDelka d = Delka(parametry[0]);
        c.Tvar.push_back(Kruh({}, d));
        otvor(1);
        c.Kruhova = true;
        c.Prumer = d;
    } else if (sablona == "R" || sablona == "O") {
        pocet(2, 4);
        const TDelka w = Delka(parametry[0]), h = Delka(parametry[1]);
        if (sablona == "R") {
            c.Tvar.push_back(Obdelnik(0, 0, double(w), double(h), 0, true));
            c.Obdelnikova = parametry.size() == 2;
            c.Sirka = w, c.Vyska = h;
        } else if (w == h) {
            c.Tvar.push_back(Kruh({}, w));
        } else {
            TPrimitiv p;
            p.Druh = TDruhPrimitivu::Tah;
            p.Prumer = std::min(w, h);
            const TDelka d = (std::max(w, h) - std::min(w, h)) / 2;
            p.A = w > h ? TBod{-d, 0} : TBod{0, -d};
            p.B = w > h ? TBod{d, 0} : TBod{0, d};
            c.Tvar.push_back(p);
        }
        otvor(2);
    } else if (sablona == "P") {
        pocet(2, 5);
        const TDelka d = Delka(parametry[0]);
        const double n = Cislo(parametry[1]);
        if (n < 3 || n > 12 || n != std::floor(n))
            Chyba(QStringLiteral("mnohoúhelník musí mít 3 až 12 vrcholů"));
        const double rot = parametry.size() >= 3 ? Cislo(parametry[2]) : 0;
        std::vector<TBod> b;
        for (int k = 0; k < int(n); ++k) {
            const double u = (rot + 360.0 * k / n) * kPi / 180;
            b.push_back({TDelka(std::llround(double(d) / 2 * std::cos(u))),
                         TDelka(std::llround(double(d) / 2 * std::sin(u)))});
        }
        c.Tvar.push_back(Mnohouhelnik(std::move(b)));
        otvor(3);
    } else {
        const auto it = m_makra.find(std::string(sablona));
        if (it == m_makra.end())
            Chyba(QStringLiteral("makro %1 není definováno")
                      .arg(QString::fromLatin1(sablona.data(), qsizetype(sablona.size()))));
        std::vector<double> prom(1);
        for (std::string_view p : parametry) {
            if (p.empty() && parametry.size() == 1) break;
            prom.push_back(Cislo(p));
        }
        QString chyba;
        for (const TPrikazMakra& pm : it->second.Prikazy) {
            std::vector<double> h;
            h.reserve(pm.Parametry.size());
            for (const TVyraz& v : pm.Parametry) {
                double x = 0;
                if (!Vycisli(v, v.Koren, prom, x, chyba)) Chyba(chyba);
                h.push_back(x);
            }
            if (pm.Kod < 0) {
                if (std::size_t(pm.Promenna) >= prom.size()) prom.resize(std::size_t(pm.Promenna) + 1, 0.0);
                prom[std::size_t(pm.Promenna)] = h.empty() ? 0 : h[0];
                continue;
            }
            auto potreba = [&](std::size_t n) {
                if (h.size() < n) Chyba(QStringLiteral("primitivum %1 makra má málo parametrů").arg(pm.Kod));
            };
            auto expozice = [&](double e) {
                if (e == 1) return true;
                if (e == 0) return false;
                Chyba(QStringLiteral("expozice primitiva makra musí být 0 nebo 1"));
            };
            auto L = [&](double v) { return double(DelkaZCisla(v)); };
            switch (pm.Kod) {
            case 1: {
                potreba(4);
                const double rot = h.size() >= 5 ? h[4] : 0;
                const TDelka d = DelkaZCisla(std::abs(h[1]));
                c.Tvar.push_back(Kruh(Otoc({DelkaZCisla(h[2]), DelkaZCisla(h[3])}, rot), d, expozice(h[0])));
                break;
            }
            case 2:
            case 20: {
                if (pm.Kod == 2) Poznamenej(QStringLiteral("zastaralé primitivum makra 2"));
                potreba(7);
                const double w = L(std::abs(h[1])), sx = L(h[2]), sy = L(h[3]), ex = L(h[4]), ey = L(h[5]);
                const double dl = std::hypot(ex - sx, ey - sy);
                if (dl == 0 || w == 0) break;
                const double nx = -(ey - sy) / dl * w / 2, ny = (ex - sx) / dl * w / 2;
                std::vector<TBod> b;
                for (auto [px, py] : {std::pair{sx - nx, sy - ny},
                                      {ex - nx, ey - ny},
                                      {ex + nx, ey + ny},
                                      {sx + nx, sy + ny}})
                    b.push_back(Otoc({TDelka(std::llround(px)), TDelka(std::llround(py))}, h[6]));
                c.Tvar.push_back(Mnohouhelnik(std::move(b), expozice(h[0])));
                break;
            }
            case 21:
                potreba(6);
                c.Tvar.push_back(
                    Obdelnik(L(h[3]), L(h[4]), L(std::abs(h[1])), L(std::abs(h[2])), h[5], expozice(h[0])));
                break;
            case 22:
                Poznamenej(QStringLiteral("zastaralé primitivum makra 22"));
                potreba(6);
                c.Tvar.push_back(Obdelnik(L(h[3]) + L(std::abs(h[1])) / 2, L(h[4]) + L(std::abs(h[2])) / 2,
                                          L(std::abs(h[1])), L(std::abs(h[2])), h[5], expozice(h[0])));
                break;
            case 4: {
                potreba(2);
                const double n = h[1];
                // The count is checked against the parameters before it becomes a size: a count
                // beyond them (1e23) has no size_t.
                if (n < 1 || n != std::floor(n) || n > double(h.size()) || h.size() != std::size_t(n) * 2 + 5)
                    Chyba(QStringLiteral("obrys (primitivum 4) makra nemá tolik bodů, kolik uvádí"));
                std::vector<TBod> b;
                for (std::size_t k = 0; k <= std::size_t(n); ++k)
                    b.push_back(Otoc({DelkaZCisla(h[2 + 2 * k]), DelkaZCisla(h[3 + 2 * k])}, h.back()));
                if (b.size() > 1 && b.back() == b.front()) b.pop_back();
                c.Tvar.push_back(Mnohouhelnik(std::move(b), expozice(h[0])));
                break;
            }
            case 5: {
                potreba(6);
                const double n = h[1];
                if (n < 3 || n > 12 || n != std::floor(n))
                    Chyba(QStringLiteral("mnohoúhelník makra musí mít 3 až 12 vrcholů"));
                const double cx = L(h[2]), cy = L(h[3]), r = L(std::abs(h[4])) / 2;
                std::vector<TBod> b;
                for (int k = 0; k < int(n); ++k) {
                    const double u = 2 * kPi * k / n;
                    b.push_back(Otoc({TDelka(std::llround(cx + r * std::cos(u))),
                                      TDelka(std::llround(cy + r * std::sin(u)))},
                                     h[5]));
                }
                c.Tvar.push_back(Mnohouhelnik(std::move(b), expozice(h[0])));
                break;
            }
            case 6: {
                // Moiré: rings (each an outer disc less the next smaller, as a contour with a cut)
                // and a cross hair.
                Poznamenej(QStringLiteral("zastaralé primitivum makra 6 (moiré)"));
                potreba(9);
                const double cx = L(h[0]), cy = L(h[1]), tl = L(std::abs(h[3])), mez = L(std::abs(h[4]));
                double prumer = L(std::abs(h[2]));
                const int kruhu = int(std::clamp(h[5], 0.0, 100.0));
                for (int k = 0; k < kruhu && prumer > 0; ++k) {
                    const double ro = prumer / 2, ri = std::max(0.0, ro - tl);
                    TPrimitiv p;
                    p.Druh = TDruhPrimitivu::Oblast;
                    const TBod st = Otoc({TDelka(std::llround(cx)), TDelka(std::llround(cy))}, h[8]);
                    auto bod = [&](double x, double y) {
                        return Otoc({TDelka(std::llround(x)), TDelka(std::llround(y))}, h[8]);
                    };
                    p.A = bod(cx + ro, cy);
                    p.Useky.push_back({bod(cx - ro, cy), st, 1});
                    p.Useky.push_back({bod(cx + ro, cy), st, 1});
                    if (ri > 0) {
                        p.Useky.push_back({bod(cx + ri, cy), {}, 0});
                        p.Useky.push_back({bod(cx - ri, cy), st, -1});
                        p.Useky.push_back({bod(cx + ri, cy), st, -1});
                        p.Useky.push_back({bod(cx + ro, cy), {}, 0});
                    }
                    c.Tvar.push_back(std::move(p));
                    prumer -= 2 * (tl + mez);
                }
                const double ct = L(std::abs(h[6])), cd = L(std::abs(h[7]));
                if (ct > 0 && cd > 0) {
                    c.Tvar.push_back(Obdelnik(cx, cy, cd, ct, h[8], true));
                    c.Tvar.push_back(Obdelnik(cx, cy, ct, cd, h[8], true));
                }
                break;
            }
            case 7: {
                // Thermal: four quarters of a ring with a cross cut out, each a contour of its own.
                potreba(6);
                const double cx = L(h[0]), cy = L(h[1]), ro = L(std::abs(h[2])) / 2,
                             ri = L(std::abs(h[3])) / 2, g = L(std::abs(h[4])) / 2, rot = h[5];
                if (!(ro > ri) || ro * ro <= 2 * g * g) break;
                auto bod = [&](double x, double y) {
                    return Otoc({TDelka(std::llround(cx + x)), TDelka(std::llround(cy + y))}, rot);
                };
                const TBod st = bod(0, 0);
                for (int q = 0; q < 4; ++q) {
                    // The quarter in the first quadrant, then turned by q right angles about the centre.
                    auto kv = [&](double x, double y) {
                        double qx = x, qy = y;
                        for (int k = 0; k < q; ++k) {
                            const double t = qx;
                            qx = -qy, qy = t;
                        }
                        return bod(qx, qy);
                    };
                    const double vo = std::sqrt(ro * ro - g * g);
                    TPrimitiv p;
                    p.Druh = TDruhPrimitivu::Oblast;
                    p.A = kv(vo, g);
                    p.Useky.push_back({kv(g, vo), st, 1});
                    if (ri * ri > 2 * g * g) {
                        const double vi = std::sqrt(ri * ri - g * g);
                        p.Useky.push_back({kv(g, vi), {}, 0});
                        p.Useky.push_back({kv(vi, g), st, -1});
                    } else {
                        p.Useky.push_back({kv(g, g), {}, 0});
                    }
                    p.Useky.push_back({kv(vo, g), {}, 0});
                    c.Tvar.push_back(std::move(p));
                }
                break;
            }
            default:
                Chyba(QStringLiteral("neznámé primitivum makra %1").arg(pm.Kod));
            }
            if (c.Tvar.size() > kMaxPrimitivuMakra) Chyba(QStringLiteral("makro má příliš mnoho primitiv"));
        }
    } // macro
    for (const TPrimitiv& p : c.Tvar)
        if (p.Pridava) c.Ramecek.Pridej(RamecekPrimitivu(p));
    if (m_cislaClon.count(c.Cislo)) Poznamenej(QStringLiteral("clona definována znovu"));
    m_cislaClon[c.Cislo] = int(m_v.Clony.size());
    m_v.Clony.push_back(std::move(c));
}

void TCteniGerberu::Makro(std::string_view jmeno, const std::vector<std::string_view>& bloky) {
    if (jmeno.empty()) Chyba(QStringLiteral("makro bez jména"));
    TMakro m;
    m.Radek = m_radekPrikazu;
    for (std::size_t k = 1; k < bloky.size(); ++k) {
        std::string_view b = bloky[k];
        while (!b.empty() && (b.front() == ' ' || b.front() == '\t'))
            b.remove_prefix(1);
        if (b.empty()) continue;
        // A comment: primitive 0 followed by anything but a digit.
        if (b[0] == '0' && (b.size() == 1 || !Cislice(b[1]))) continue;
        TPrikazMakra p;
        if (b[0] == '$') {
            const std::size_t rovnitko = b.find('=');
            if (rovnitko == std::string_view::npos) Chyba(QStringLiteral("nečitelný příkaz makra"));
            TVyraz v;
            const QString e = TRozborVyrazu(b.substr(0, rovnitko), v).Rozeber();
            if (!e.isEmpty() || v.Uzly.size() != 1 || v.Uzly[0].Op != '$')
                Chyba(QStringLiteral("nečitelné přiřazení v makru"));
            p.Promenna = v.Uzly[0].Promenna;
            TVyraz h;
            const QString e2 = TRozborVyrazu(b.substr(rovnitko + 1), h).Rozeber();
            if (!e2.isEmpty()) Chyba(e2);
            p.Parametry.push_back(std::move(h));
        } else {
            std::size_t i = 0;
            int kod = 0;
            while (i < b.size() && Cislice(b[i]) && kod < 1000)
                kod = kod * 10 + (b[i++] - '0');
            if (i == 0) Chyba(QStringLiteral("nečitelný příkaz makra"));
            p.Kod = kod;
            // Blanks after the code and at the end ("21 ,1,...", "1,1,$1,0,0 ") are no part of it.
            std::string_view zbytek = BezMezer(b.substr(i));
            while (!zbytek.empty()) {
                if (zbytek[0] != ',') Chyba(QStringLiteral("nečitelný příkaz makra"));
                zbytek.remove_prefix(1);
                const std::size_t carka = zbytek.find(',');
                TVyraz v;
                const QString e = TRozborVyrazu(zbytek.substr(0, carka), v).Rozeber();
                if (!e.isEmpty()) Chyba(e);
                p.Parametry.push_back(std::move(v));
                if (carka == std::string_view::npos) break;
                zbytek.remove_prefix(carka);
            }
            if (kod != 1 && kod != 2 && kod != 20 && kod != 21 && kod != 22 && kod != 4 && kod != 5 &&
                kod != 6 && kod != 7)
                Chyba(QStringLiteral("neznámé primitivum makra %1").arg(kod));
        }
        m.Prikazy.push_back(std::move(p));
        if (m.Prikazy.size() > kMaxPrimitivuMakra) Chyba(QStringLiteral("makro má příliš mnoho příkazů"));
    }
    const std::string j(jmeno);
    if (m_makra.count(j)) Poznamenej(QStringLiteral("makro definováno znovu"));
    m_makra[j] = std::move(m);
}

// ---------------------------------------------------------------------------------------------
TGerberVrstva TCteniGerberu::Vysledek() {
    if (m_oblast) Chyba(QStringLiteral("soubor končí uvnitř oblasti (chybí G37)"));
    if (m_krok) UkonciKrok();
    if (!m_format && m_v.Clony.empty() && m_v.Objekty.empty()) {
        m_radekPrikazu = m_radek;
        m_prikaz.clear();
        m_ukazka = {};
        throw EConvertError(QStringLiteral("Soubor nelze načíst jako Gerber: neobsahuje žádný příkaz Gerberu "
                                           "(přečteno řádků: %1).")
                                .arg(m_radek));
    }
    if (!m_konec) {
        m_radekPrikazu = m_radek;
        Poznamenej(QStringLiteral("soubor nekončí M02 (může být neúplný)"));
    }
    m_v.Palce = m_palce;
    for (const TGerberObjekt& o : m_v.Objekty)
        if (o.Tmavy) m_v.Ramecek.Pridej(o.Ramecek);

    // What the layer is: its ".FileFunction", else its file name (a job file beside it is read by
    // NactiGerberSoubor).
    std::string vrstvaCisla;
    if (DruhZFunkce(m_v.FunkceSouboru, m_v.Druh, m_v.Strana, &vrstvaCisla))
        m_v.Zdroj = TZdrojDruhu::Soubor;
    else if (DruhZeJmena(m_jmeno, m_v.Druh, m_v.Strana))
        m_v.Zdroj = TZdrojDruhu::Jmeno;
    const QString vrstvaCislo = QString::fromStdString(vrstvaCisla);
    const std::string& f = m_v.FunkceSouboru;
    const QString druh = TextDruhuVrstvy(m_v);
    const QString soubor = QFileInfo(m_jmeno).fileName();
    if (!f.empty()) {
        QString d = druh;
        if (!d.isEmpty()) d[0] = d[0].toUpper();
        m_v.Jmeno = vrstvaCislo.isEmpty() ? d : QStringLiteral("%1 (%2)").arg(d, vrstvaCislo);
        if (m_v.Druh == TDruhVrstvy::Jina) m_v.Jmeno = QString::fromStdString(f);
    } else {
        m_v.Jmeno = soubor.isEmpty() ? QStringLiteral("Gerber") : soubor;
    }

    QStringList poznamky;
    for (const auto& [text, z] : m_poznamky)
        poznamky
            << (z.Pocet > 1
                    ? QStringLiteral("%1 (%2×, poprvé na řádku %3)").arg(text).arg(z.Pocet).arg(z.PrvniRadek)
                    : QStringLiteral("%1 (řádek %2)").arg(text).arg(z.PrvniRadek));
    if (!poznamky.isEmpty())
        m_v.Poznamka = QStringLiteral("Gerber: ") + poznamky.join(QStringLiteral("; ")) + QLatin1Char('.');
    return std::move(m_v);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// What a layer is.
bool DruhZFunkce(std::string_view funkce, TDruhVrstvy& druh, TStranaVrstvy& strana,
                 std::string* cisloVrstvy) {
    // "Copper,L1,Top", "Soldermask,Bot", "Legend,Top", "Paste,Top", "Profile,NP"; a job file writes
    // "SolderMask" and "SolderPaste". Words compared without regard to case and blanks.
    std::vector<std::string> casti;
    std::string c;
    for (char z : funkce) {
        if (z == ',') {
            casti.push_back(c);
            c.clear();
        } else if (z != ' ' && z != '\t' && z != '\r' && z != '\n') {
            c += char(z >= 'A' && z <= 'Z' ? z - 'A' + 'a' : z);
        }
    }
    casti.push_back(c);
    if (casti.size() == 1 && casti[0].empty()) return false;
    auto cast = [&casti](std::size_t k) { return k < casti.size() ? casti[k] : std::string(); };
    auto stranaZ = [](const std::string& s) {
        return s == "top"   ? TStranaVrstvy::Horni
               : s == "bot" ? TStranaVrstvy::Dolni
               : s == "inr" ? TStranaVrstvy::Vnitrni
                            : TStranaVrstvy::Neznama;
    };
    druh = TDruhVrstvy::Jina;
    strana = TStranaVrstvy::Neznama;
    const std::string d = cast(0);
    if (d == "copper") {
        druh = TDruhVrstvy::Med;
        strana = stranaZ(cast(2));
        if (cisloVrstvy) {
            // As the file wrote it ("L1"), not lowered.
            std::size_t z = funkce.find(',');
            std::string_view zb = z == std::string_view::npos ? std::string_view() : funkce.substr(z + 1);
            zb = zb.substr(0, zb.find(','));
            while (!zb.empty() && zb.front() == ' ')
                zb.remove_prefix(1);
            while (!zb.empty() && zb.back() == ' ')
                zb.remove_suffix(1);
            *cisloVrstvy = std::string(zb);
        }
    } else if (d == "soldermask") {
        druh = TDruhVrstvy::Maska, strana = stranaZ(cast(1));
    } else if (d == "legend") {
        druh = TDruhVrstvy::Potisk, strana = stranaZ(cast(1));
    } else if (d == "paste" || d == "solderpaste") {
        druh = TDruhVrstvy::Pasta, strana = stranaZ(cast(1));
    } else if (d == "profile") {
        druh = TDruhVrstvy::Obrys;
    }
    return true;
}

namespace {
struct TJmenoVrstvy {
    const char* text;
    TDruhVrstvy d;
    TStranaVrstvy s;
};
constexpr TDruhVrstvy kMed = TDruhVrstvy::Med, kMaska = TDruhVrstvy::Maska, kPotisk = TDruhVrstvy::Potisk,
                      kPasta = TDruhVrstvy::Pasta, kObrys = TDruhVrstvy::Obrys, kJina = TDruhVrstvy::Jina;
constexpr TStranaVrstvy kHorni = TStranaVrstvy::Horni, kDolni = TStranaVrstvy::Dolni,
                        kVnitrni = TStranaVrstvy::Vnitrni, kZadna = TStranaVrstvy::Neznama;

// By the extension alone.
const TJmenoVrstvy kPripony[] = {
    // Protel and Altium; EasyEDA, Fritzing, Upverter, KiCad's Protel names and P-CAD write them too.
    {"gtl", kMed, kHorni},
    {"gbl", kMed, kDolni},
    {"gts", kMaska, kHorni},
    {"gbs", kMaska, kDolni},
    {"gto", kPotisk, kHorni},
    {"gbo", kPotisk, kDolni},
    {"gtp", kPasta, kHorni},
    {"gbp", kPasta, kDolni},
    {"gko", kObrys, kZadna},
    {"gm1", kObrys, kZadna},
    // Eagle's CAM processor (gerb274x.cam).
    {"cmp", kMed, kHorni},
    {"sol", kMed, kDolni},
    {"stc", kMaska, kHorni},
    {"sts", kMaska, kDolni},
    {"plc", kPotisk, kHorni},
    {"pls", kPotisk, kDolni},
    {"crc", kPasta, kHorni},
    {"crs", kPasta, kDolni},
    // Target 3001 (board.Top, board.Bot, board.StopTop, ...), P-CAD (.TOP, .BOT, .TMK, .TSK, ...),
    // OrCAD Layout (.TOP, .BOT).
    {"top", kMed, kHorni},
    {"bot", kMed, kDolni},
    {"stoptop", kMaska, kHorni},
    {"stopbot", kMaska, kDolni},
    {"positop", kPotisk, kHorni},
    {"posibot", kPotisk, kDolni},
    {"pastetop", kPasta, kHorni},
    {"pastebot", kPasta, kDolni},
    {"outline", kObrys, kZadna},
    {"tmk", kMaska, kHorni},
    {"bmk", kMaska, kDolni},
    {"tsk", kPotisk, kHorni},
    {"bsk", kPotisk, kDolni},
};

// By the name's ending, without its extension: the first that fits, so the longer first.
const TJmenoVrstvy kKonce[] = {
    // KiCad: "deska-F_Cu.gbr", "deska-B.Cu.gbr", ...; before 2013 "deska-Front.gbr", "deska-Back.gbr".
    {"f_cu", kMed, kHorni},
    {"f.cu", kMed, kHorni},
    {"b_cu", kMed, kDolni},
    {"b.cu", kMed, kDolni},
    {"f_mask", kMaska, kHorni},
    {"f.mask", kMaska, kHorni},
    {"b_mask", kMaska, kDolni},
    {"b.mask", kMaska, kDolni},
    {"f_silkscreen", kPotisk, kHorni},
    {"f_silks", kPotisk, kHorni},
    {"f.silks", kPotisk, kHorni},
    {"b_silkscreen", kPotisk, kDolni},
    {"b_silks", kPotisk, kDolni},
    {"b.silks", kPotisk, kDolni},
    {"f_paste", kPasta, kHorni},
    {"f.paste", kPasta, kHorni},
    {"b_paste", kPasta, kDolni},
    {"b.paste", kPasta, kDolni},
    {"edge_cuts", kObrys, kZadna},
    {"edge.cuts", kObrys, kZadna},
    {"-front", kMed, kHorni},
    {"-back", kMed, kDolni},
    {"-mask_front", kMaska, kHorni},
    {"-mask_back", kMaska, kDolni},
    {"-silks_front", kPotisk, kHorni},
    {"-silks_back", kPotisk, kDolni},
    {"-soldp_front", kPasta, kHorni},
    {"-soldp_back", kPasta, kDolni},
    {"-pcb_edges", kObrys, kZadna},
    // gEDA PCB and pcb-rnd: "deska.top.gbr", "deska.bottommask.gbr", and gEDA's usual layer names
    // "deska.component.gbr", "deska.solder.gbr".
    {".top", kMed, kHorni},
    {".bottom", kMed, kDolni},
    {".component", kMed, kHorni},
    {".solder", kMed, kDolni},
    {".topmask", kMaska, kHorni},
    {".bottommask", kMaska, kDolni},
    {".topsilk", kPotisk, kHorni},
    {".bottomsilk", kPotisk, kDolni},
    {".toppaste", kPasta, kHorni},
    {".bottompaste", kPasta, kDolni},
    {".outline", kObrys, kZadna},
    // LibrePCB: "projekt_COPPER-TOP.gbr", "projekt_SOLDERMASK-BOTTOM.gbr", "projekt_OUTLINES.gbr".
    {"copper-top", kMed, kHorni},
    {"copper-bottom", kMed, kDolni},
    {"soldermask-top", kMaska, kHorni},
    {"soldermask-bottom", kMaska, kDolni},
    {"silkscreen-top", kPotisk, kHorni},
    {"silkscreen-bottom", kPotisk, kDolni},
    {"solderpaste-top", kPasta, kHorni},
    {"solderpaste-bottom", kPasta, kDolni},
    {"outlines", kObrys, kZadna},
    // Xpedition: "EtchLayerTop.gdo", "SoldermaskBottom.gdo", "BoardOutline.gdo" (the numbered copper
    // "EtchLayer1Top" by the rules below).
    {"etchlayertop", kMed, kHorni},
    {"etchlayerbottom", kMed, kDolni},
    {"soldermasktop", kMaska, kHorni},
    {"soldermaskbottom", kMaska, kDolni},
    {"silkscreentop", kPotisk, kHorni},
    {"silkscreenbottom", kPotisk, kDolni},
    {"solderpastetop", kPasta, kHorni},
    {"solderpastebottom", kPasta, kDolni},
    {"boardoutline", kObrys, kZadna},
    {"boardoutlline", kObrys, kZadna}, // as some of its setups spell it
    {"drilldrawingthrough", kJina, kZadna},
    // DipTrace: "deska_TopMask.gbr", "deska_BottomSilk.gbr", "deska_TopAssy.gbr" (its copper,
    // "deska_Top.gbr", by the rule for "_top" below).
    {"_topmask", kMaska, kHorni},
    {"_bottommask", kMaska, kDolni},
    {"_topsilk", kPotisk, kHorni},
    {"_bottomsilk", kPotisk, kDolni},
    {"_toppaste", kPasta, kHorni},
    {"_bottompaste", kPasta, kDolni},
    {"_topassy", kJina, kZadna},
    {"_bottomassy", kJina, kZadna},
    // Fritzing and EasyEDA, also where their extension was changed: "deska_copperTop",
    // "Gerber_BottomLayer".
    {"_coppertop", kMed, kHorni},
    {"_copperbottom", kMed, kDolni},
    {"_toplayer", kMed, kHorni},
    {"_bottomlayer", kMed, kDolni},
};

// The words of a name: split at '_', '-', '.' and blanks, lowered.
QStringList SlovaJmena(const QString& jmeno) {
    QStringList slova;
    QString s;
    for (QChar c : jmeno) {
        if (c == u'_' || c == u'-' || c == u'.' || c == u' ') {
            if (!s.isEmpty()) slova << s;
            s.clear();
        } else {
            s += c.toLower();
        }
    }
    if (!s.isEmpty()) slova << s;
    return slova;
}
} // namespace

bool DruhZeJmena(const QString& jmenoSouboru, TDruhVrstvy& druh, TStranaVrstvy& strana) {
    druh = TDruhVrstvy::Jina;
    strana = TStranaVrstvy::Neznama;
    const QFileInfo fi(jmenoSouboru);
    const QString p = fi.suffix().toLower(), z = fi.completeBaseName().toLower();
    if (z.isEmpty() && p.isEmpty()) return false;
    auto nastav = [&](TDruhVrstvy d, TStranaVrstvy s) {
        druh = d, strana = s;
        return true;
    };
    for (const TJmenoVrstvy& x : kPripony)
        if (p == QLatin1String(x.text)) return nastav(x.d, x.s);
    // Altium's inner layers: ".G1" ... ".G30" (signal), ".GP1" ... (plane); Eagle's ".ly2" ...
    static const QRegularExpression vnitrniPripona(QStringLiteral("^(g|gp|ly)([1-9][0-9]?)$"));
    if (vnitrniPripona.match(p).hasMatch()) return nastav(kMed, kVnitrni);
    for (const TJmenoVrstvy& x : kKonce)
        if (z.endsWith(QLatin1String(x.text))) return nastav(x.d, x.s);
    // Inner copper: KiCad's "-In1_Cu", LibrePCB's "_COPPER-IN1", EAGLE 9's "copper_l2",
    // Xpedition's "EtchLayer2" and "EtchLayer2Neg"; Xpedition's numbered outer copper
    // "EtchLayer1Top", "EtchLayer4Bottom".
    static const QRegularExpression xpTop(QStringLiteral("etchlayer[0-9]+top$")),
        xpBottom(QStringLiteral("etchlayer[0-9]+bottom$")),
        vnitrni(
            QStringLiteral("(in[0-9]+[._]cu|_copper-in[0-9]+|(^|_)copper_l[0-9]+|etchlayer[0-9]+(neg)?)$"));
    if (xpTop.match(z).hasMatch()) return nastav(kMed, kHorni);
    if (xpBottom.match(z).hasMatch()) return nastav(kMed, kDolni);
    if (vnitrni.match(z).hasMatch()) return nastav(kMed, kVnitrni);
    // PADS's CAM documents by their default names: "art001.pho" the top copper (layer 1), a higher
    // number copper whose side the number does not tell (the bottom is the highest layer), "pgp002"
    // a plane; "sm001021" the solder mask of layer 21 (top) or 28 (bottom), "smd001023" the paste of
    // layer 23 (top) or 22 (bottom), "sst001026" and "ssb002029" the silkscreens, "dd001024" the
    // drill drawing.
    if (p == QLatin1String("pho")) {
        static const QRegularExpression pads(
            QStringLiteral("^(art|pgp|smd|sm|sst|ssb|dd)([0-9]{3})([0-9]{3})?$"));
        const QRegularExpressionMatch m = pads.match(z);
        if (m.hasMatch()) {
            const QString druhPads = m.captured(1), vrstva = m.captured(3);
            if (druhPads == QLatin1String("art") && vrstva.isEmpty())
                return nastav(kMed, m.captured(2) == QLatin1String("001") ? kHorni : kZadna);
            if (druhPads == QLatin1String("pgp") && vrstva.isEmpty()) return nastav(kMed, kVnitrni);
            if (druhPads == QLatin1String("sm") && vrstva == QLatin1String("021"))
                return nastav(kMaska, kHorni);
            if (druhPads == QLatin1String("sm") && vrstva == QLatin1String("028"))
                return nastav(kMaska, kDolni);
            if (druhPads == QLatin1String("smd") && vrstva == QLatin1String("023"))
                return nastav(kPasta, kHorni);
            if (druhPads == QLatin1String("smd") && vrstva == QLatin1String("022"))
                return nastav(kPasta, kDolni);
            if (druhPads == QLatin1String("sst")) return nastav(kPotisk, kHorni);
            if (druhPads == QLatin1String("ssb")) return nastav(kPotisk, kDolni);
            if (druhPads == QLatin1String("dd")) return nastav(kJina, kZadna);
        }
    }
    // EAGLE 9's outline.
    if (z == QLatin1String("profile")) return nastav(kObrys, kZadna);
    // A name whose last word is the side: Allegro's films ("TOP.art", "BOTTOM.art", "ETCH_TOP.art",
    // "SOLDERMASK_BOTTOM.art"), PADS's documents ("Top.pho", "Bottom.pho"), EAGLE 9's CAM
    // ("copper_top.gbr", "soldermask_top.gbr", "silkscreen_bottom.gbr", "solderpaste_top.gbr"),
    // DipTrace's copper ("deska_Top.gbr": the board's name, then "_Top"). The words before it tell
    // a mask, silkscreen or paste; an assembly or fabrication drawing is none of the board's layers.
    // gEDA's and LibrePCB's separators ("deska.top", "COPPER-TOP") are theirs, above; "deska-top"
    // says nothing.
    const QStringList slova = SlovaJmena(z);
    if (slova.isEmpty()) return false;
    const QString posledni = slova.back();
    TStranaVrstvy s = kZadna;
    if (posledni == QLatin1String("top"))
        s = kHorni;
    else if (posledni == QLatin1String("bottom"))
        s = kDolni;
    else
        return false;
    const bool celeJmeno = slova.size() == 1;
    if (!celeJmeno) {
        // The separator before the side: '_' (or a blank), as Allegro, EAGLE 9 and DipTrace write.
        const QChar pred = z.at(z.size() - posledni.size() - 1);
        if (pred != u'_' && pred != u' ') return false;
    }
    auto je = [&slova](std::initializer_list<const char*> co) {
        for (const QString& w : slova)
            for (const char* c : co)
                if (w == QLatin1String(c)) return true;
        return false;
    };
    if (je({"paste", "solderpaste", "pastemask", "cream", "stencil"})) return nastav(kPasta, s);
    if (je({"mask", "soldermask", "stop", "stopmask", "resist"})) return nastav(kMaska, s);
    if (je({"silk", "silkscreen", "screen", "legend", "overlay"})) return nastav(kPotisk, s);
    if (je({"assy",       "assembly",  "fab",       "fabrication", "drill",     "doc",     "documentation",
            "place",      "placement", "courtyard", "keepout",     "dimension", "outline", "profile",
            "mechanical", "glue",      "adhesive",  "carbon",      "peelable",  "gold"}))
        return nastav(kJina, kZadna);
    return nastav(kMed, s);
}

std::string FunkceZUlohy(std::string_view uloha, const QString& jmenoSouboru) {
    const QJsonDocument d =
        QJsonDocument::fromJson(QByteArray::fromRawData(uloha.data(), qsizetype(uloha.size())));
    if (!d.isObject()) return {};
    const QJsonValue soubory = d.object().value(QStringLiteral("FilesAttributes"));
    if (!soubory.isArray()) return {};
    const QString jmeno = QFileInfo(jmenoSouboru).fileName();
    std::string bezVelikosti;
    for (const QJsonValue& x : soubory.toArray()) {
        const QJsonObject o = x.toObject();
        // The path as the job writes it, relative to the job's folder, '/' or '\\' between folders.
        QString cesta = o.value(QStringLiteral("Path")).toString();
        cesta.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString j = cesta.mid(cesta.lastIndexOf(QLatin1Char('/')) + 1);
        const std::string funkce = o.value(QStringLiteral("FileFunction")).toString().toStdString();
        if (j == jmeno) return funkce;
        if (bezVelikosti.empty() && j.compare(jmeno, Qt::CaseInsensitive) == 0) bezVelikosti = funkce;
    }
    return bezVelikosti;
}

std::string FunkceZUlohyVedle(const QString& cesta) {
    const QFileInfo fi(cesta);
    QDir slozka = fi.absoluteDir();
    const QFileInfoList ulohy =
        slozka.entryInfoList({QStringLiteral("*.gbrjob")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& u : ulohy) {
        // A job file is a page of text: a large one is no job.
        if (u.size() > (4 << 20)) continue;
        QFile f(u.absoluteFilePath());
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray obsah = f.readAll();
        const std::string funkce =
            FunkceZUlohy(std::string_view(obsah.constData(), std::size_t(obsah.size())), fi.fileName());
        if (!funkce.empty()) return funkce;
    }
    return {};
}

void PouzijFunkciZUlohy(TGerberVrstva& v, const std::string& funkce) {
    TDruhVrstvy d;
    TStranaVrstvy s;
    if (!DruhZFunkce(funkce, d, s)) return;
    v.Druh = d, v.Strana = s, v.Zdroj = TZdrojDruhu::Uloha;
}

void ZadejStranu(TGerberVrstva& v, TStranaVrstvy strana) {
    if (strana == TStranaVrstvy::Neznama && v.Druh == TDruhVrstvy::Jina && v.Zdroj == TZdrojDruhu::Nic)
        return;
    if (v.Druh == TDruhVrstvy::Jina && strana != TStranaVrstvy::Neznama) v.Druh = TDruhVrstvy::Med;
    v.Strana = strana;
    v.Zdroj = TZdrojDruhu::Uzivatel;
}

bool StranaNeurcena(const TGerberVrstva& v) {
    return (v.Druh == TDruhVrstvy::Med && v.Strana == TStranaVrstvy::Neznama) ||
           (v.Druh == TDruhVrstvy::Jina && v.Zdroj == TZdrojDruhu::Nic);
}

QString TextZdrojeDruhu(TZdrojDruhu z) {
    switch (z) {
    case TZdrojDruhu::Soubor:
        return QStringLiteral("podle atributu .FileFunction");
    case TZdrojDruhu::Uloha:
        return QStringLiteral("podle úlohy .gbrjob");
    case TZdrojDruhu::Jmeno:
        return QStringLiteral("podle jména souboru");
    case TZdrojDruhu::Uzivatel:
        return QStringLiteral("zadáno");
    case TZdrojDruhu::Nic:
        break;
    }
    return {};
}

TGerberVrstva NactiGerber(std::string_view obsah, const QString& jmenoSouboru) {
    TCteniGerberu c(jmenoSouboru);
    c.Cti(obsah);
    return c.Vysledek();
}

TGerberVrstva NactiGerberSoubor(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Soubor nelze otevřít, %1.").arg(PopisChybySouboru(f)));
    const QByteArray obsah = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("Soubor nelze číst, %1.").arg(PopisChybySouboru(f)));
    TGerberVrstva v = NactiGerber(std::string_view(obsah.constData(), std::size_t(obsah.size())), path);
    // A file without its own ".FileFunction": a Gerber job file beside it may say what it is.
    if (v.Zdroj != TZdrojDruhu::Soubor) {
        const std::string funkce = FunkceZUlohyVedle(path);
        if (!funkce.empty()) PouzijFunkciZUlohy(v, funkce);
    }
    return v;
}

bool JeObsahGerber(std::string_view zacatek) {
    std::size_t i = 0;
    if (zacatek.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
    while (i < zacatek.size() &&
           (zacatek[i] == ' ' || zacatek[i] == '\r' || zacatek[i] == '\n' || zacatek[i] == '\t'))
        ++i;
    const std::string_view z = zacatek.substr(i);
    return z.substr(0, 3) == "%FS" || z.substr(0, 3) == "%MO" || z.substr(0, 3) == "%TF" ||
           z.substr(0, 3) == "G04" || z.substr(0, 3) == "%AD" || z.substr(0, 3) == "%IN" ||
           z.substr(0, 3) == "G75" || z.substr(0, 3) == "G01";
}
