#include "Excellon.h"

#include "ChybySouboru.h"
#include "Model.h"
#include "Reader.h"
#include "SouborMer.h"
#include "Zaklad.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>

namespace {
// Positions are kept exactly, in units of 1e-20 mm: a file value with up to 18 decimals, in inches
// (25.4 mm) or millimetres, is a whole number of them, so incremental moves add up without error
// and the hundredths are rounded once, from the exact value. A hundredth is 1e18 of them, a divisor
// below 2^64 that the machine divides quickly.
__extension__ typedef __int128 i128;
__extension__ typedef unsigned __int128 u128;

constexpr i128 Mocnina10(int k) {
    i128 v = 1;
    while (k-- > 0)
        v *= 10;
    return v;
}
constexpr auto kMocniny = [] {
    std::array<i128, 39> m{};
    for (int k = 0; k < 39; ++k)
        m[std::size_t(k)] = Mocnina10(k);
    return m;
}();
constexpr int kDesetinMax = 18; // decimals of a file value kept exactly
constexpr int kCelychMax = 10;  // integer digits: 1e10 inches is far beyond the table
constexpr std::uint64_t kSetina = 1000000000000000000ull; // one hundredth of a millimetre
constexpr i128 kMezPolohy = Mocnina10(29);                // 1e9 mm: positions beyond it can only be garbage

inline bool Cislice(char c) {
    return c >= '0' && c <= '9';
}

enum TNuly { NulyNeuvedeny, UvodniZapsane /* LZ */, KoncoveZapsane /* TZ */, VsechnyZapsane };

class TCtenar {
public:
    // Without the fast lane every statement takes the general road (the reference for tests).
    // `predpoklad` stands for what the file leaves unstated; `uvodniNuly` alone makes the reader
    // assume written leading zeros (the file showed them) and keep its other assumptions.
    TCtenar(bool rychle, const TExcellonFormat* predpoklad, bool uvodniNuly)
        : m_rychle(rychle), m_predpoklad(predpoklad),
          m_predpokladUvodni(predpoklad ? predpoklad->UvodniNuly : uvodniNuly),
          m_palceVychozi(predpoklad ? predpoklad->Palce : true), m_palce(m_palceVychozi) {}
    void Radek(std::string_view radek);
    TExcellonData Konec();
    // A coordinate of the file began with a written zero while its zeros were not stated.
    bool UvodniNulaVidena() const { return m_uvodniNulaVidena; }
    bool MaPredpoklad() const { return m_predpoklad != nullptr || m_predpokladUvodni; }

private:
    // A hole of a pattern between M25 and M01, relative to the zero in force, with its tool.
    struct TBodVzoru {
        i128 x, y;
        int t;
    };
    // A tool defined before the file stated its units: its size is read in the units in force
    // when it is first drilled with.
    struct TCekajici {
        std::size_t index;
        i128 hodnota; // in 1e-18 of the unit
        int radek;
        std::string text;
    };
    struct TKomentarovy {
        int cislo;
        double mm;
        int radek;
        std::string text;
    };
    [[noreturn]] void Chyba(const QString& proc) const;
    [[noreturn]] static void ChybaNa(int radek, std::string_view text, const QString& proc);
    void Komentar(std::string_view s);
    void KlicoveSlovo(std::string_view s);
    void Prikaz(std::string_view s);
    i128 Cislo(std::string_view v, bool souradnice); // in 1e-18 of the file's unit
    i128 Hodnota(std::string_view v, bool souradnice);
    int Kod(std::string_view v) const;
    int Kod6(std::string_view v) const;
    std::int32_t Setiny(i128 v) const;
    void Poloha(i128& kam, std::string_view v, bool prirustek);
    void Otvor() { Vyvrtej(m_x, m_y, m_nastroj); }
    void Vyvrtej(i128 x, i128 y, int t);
    bool Plno() const { return m_data.X.size() > std::size_t(KapacitaOtvoru); }
    void VyresNastroje(int t);
    void Prumer(TExcellonNastroj& n, i128 hodnota, bool palce, int radek, std::string_view text) const;
    void FormatZaznam();
    std::pair<int, int> PredpokladCislic(bool palce) const;
    bool RychlyOtvor(std::string_view s);
    void PohybFrezy();
    void UkonciCestu();
    void VyvrtejDrazku(const std::vector<std::pair<i128, i128>>& rohy, int t);
    double PrumerProDrazku(int t);
    void PrecislujNastroje();
    std::int32_t SetinyPodilu(i128 citatel, i128 jmenovatel) const;
    // Y stored negated, as the drill-data reader stores it: -2147483648 has no negation in 32 bits
    // and would be saved as a line that no reader takes back, so it is refused here.
    std::int32_t UlozeneY(std::int32_t y) const {
        if (y == INT32_MIN)
            Chyba(QStringLiteral("souřadnice Y je mimo rozsah: uložená se změněným znaménkem by se nevešla "
                                 "do 32 bitů"));
        return -y;
    }

    const bool m_rychle;
    const TExcellonFormat* const m_predpoklad;
    const bool m_predpokladUvodni;
    const bool m_palceVychozi; // the units until the file states its own
    int m_radek = 0;
    std::string_view m_puvodni;
    std::string m_s;
    bool m_hlavicka = false, m_konec = false, m_frezovani = false, m_prirustkove = false;
    bool m_palce = true, m_jednotky = false;
    int m_cele = 0, m_desetinne = 0;
    bool m_cislice = false;
    TNuly m_nuly = NulyNeuvedeny;
    bool m_bezTeckyPalce = false, m_bezTeckyMm = false, m_uvodniNulaVidena = false;
    bool m_formatZaznamenan = false, m_cisliceZaznam = false;
    // Which assumptions some value of the file was actually read with: only those are open, and
    // the format the reading reports must repeat exactly them.
    bool m_predpokladJednotek = false, m_predpokladNul = false;
    bool m_predpokladCislicPalce = false, m_predpokladCislicMm = false;
    i128 m_x = 0, m_y = 0, m_nulaX = 0, m_nulaY = 0;
    // Tools by the numbers the file gives them; the drills they are stored as are decided at the
    // end, when every tool of the file is known.
    int m_nastroj = 0;
    int m_frezy = 0, m_texty = 0, m_cykly = 0, m_oblouky = 0;
    // Rout mode: the motion in force (0 rapid, 1 line, 2 and 3 arcs), whether the tool is down
    // (M15 to M16/M17), and the corners of the routed path so far (absolute, zero set included).
    int m_pohyb = 0;
    bool m_dole = false, m_jenZanoreni = false;
    std::vector<std::pair<i128, i128>> m_cesta;
    int m_nastrojCesty = 0;
    std::int32_t m_cisloDrazky = 0;
    bool m_zaznamVzoru = false;
    std::vector<TBodVzoru> m_vzor;
    std::vector<TCekajici> m_cekajici;
    std::vector<TKomentarovy> m_komentarove;
    // Plating as the comments give it: for the whole file, for the tools defined after a section
    // comment, for the next tool defined, and per tool number (later words win).
    TProkoveni m_prokoveniSouboru = TProkoveni::Nezname, m_prokoveniSekce = TProkoveni::Nezname,
               m_prokoveniPristiho = TProkoveni::Nezname;
    std::vector<std::pair<int, TProkoveni>> m_prokoveniNastroju;
    std::string m_cisla;               // the digits of a value without a point, padded to the format
    std::vector<int> m_nastrojeOtvoru; // per hole, its tool's number in the file
    QString m_precislovani;            // the notice of tools stored under other numbers
    TExcellonData m_data;
};

void TCtenar::Chyba(const QString& proc) const {
    ChybaNa(m_radek, m_puvodni, proc);
}

void TCtenar::ChybaNa(int radek, std::string_view text, const QString& proc) {
    // The statement as it stands in the file, shortened, with bytes outside printable ASCII shown
    // as "?" (the file may be anything), as the .mer reader names its lines.
    throw EConvertError(QStringLiteral("Soubor nelze importovat jako Excellon: %1 – %2.")
                            .arg(TextChybnehoRadku(TChybnyRadek{radek, std::string(text)}), proc));
}

void TCtenar::Radek(std::string_view radek) {
    ++m_radek;
    if (m_radek == 1 && radek.substr(0, 3) == "\xEF\xBB\xBF") radek.remove_prefix(3);
    m_puvodni = radek;
    if (m_konec) return;
    // Letter case and spaces do not count; a ";" starts a comment, also after a statement. Most
    // lines need none of that and are read as they stand.
    std::string_view s = radek;
    std::size_t i = 0;
    while (i < radek.size() && radek[i] > ' ' && radek[i] != ';' && (radek[i] < 'a' || radek[i] > 'z'))
        ++i;
    if (i < radek.size()) {
        m_s.assign(radek.substr(0, i));
        for (; i < radek.size(); ++i) {
            char c = radek[i];
            if (c == ';') break;
            if (c == ' ' || c == '\t' || c == '\0') continue;
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
            m_s += c;
        }
        if (i < radek.size()) Komentar(radek.substr(i + 1));
        s = m_s;
    }
    // A leading "/" marks a block the operator may skip: the statement after it counts.
    if (!s.empty() && s[0] == '/') s.remove_prefix(1);
    if (s.empty()) return;
    if (s[0] == '(') return;                                 // a comment in parentheses
    if (s.size() >= 2 && s[0] == 'R' && s[1] == ',') return; // resets of the machine (R,H, R,T, R,CP...)
    if (s == "%") {
        // Ends the header; before it (a rewind stop) it means nothing.
        m_hlavicka = false;
        return;
    }
    // Upverter and others give the zeros and digits after the units' M code: "M71,TZ", "M72,LZ".
    if (s.size() > 4 && s[0] == 'M' && s[1] == '7' && (s[2] == '1' || s[2] == '2') && s[3] == ',') {
        KlicoveSlovo(std::string(s[2] == '1' ? "METRIC" : "INCH") + std::string(s.substr(3)));
        return;
    }
    auto pismeno = [](char c) { return c >= 'A' && c <= 'Z'; };
    if (s.size() >= 2 && pismeno(s[0]) && pismeno(s[1]))
        KlicoveSlovo(s);
    else
        Prikaz(s);
}

// The format comment that design programs write: ";FILE_FORMAT=3:3", ";FORMAT={3:3/ absolute /
// metric / suppress leading zeros}".
void TCtenar::Komentar(std::string_view text) {
    std::string s;
    for (char c : text) {
        if (c == ' ' || c == '\t') continue;
        s += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    }
    // Plating: KiCad's file and tool attributes, the sections of P-CAD and Altium.
    auto prokoveni = [](std::string_view slovo) {
        return slovo.rfind("NONPLATED", 0) == 0 || slovo.rfind("NON_PLATED", 0) == 0 ||
                       slovo.rfind("UNPLATED", 0) == 0
                   ? TProkoveni::Neprokovene
               : slovo.rfind("PLATED", 0) == 0 ? TProkoveni::Prokovene
                                               : TProkoveni::Nezname;
    };
    if (const std::size_t a = s.find("TF.FILEFUNCTION,"); a != std::string::npos)
        m_prokoveniSouboru = prokoveni(std::string_view(s).substr(a + 16));
    if (const std::size_t a = s.find("TA.APERFUNCTION,"); a != std::string::npos)
        m_prokoveniPristiho = prokoveni(std::string_view(s).substr(a + 16));
    if (s.rfind("TYPE=", 0) == 0) m_prokoveniSekce = prokoveni(std::string_view(s).substr(5));
    // The tool table that Protel and PADS write as comments: ";T01 Holesize 1. = 8.000000
    // Tolerance = +0.000000/-0.000000 PLATED MILS Quantity = 12", and Allegro's without the tool
    // (";Holesize 2. = 125.000000 ... NON_PLATED MILS Quantity = 4", the number being the tool's).
    // Its size stands for the tool's when no definition gives one; its plating is the tool's.
    const bool allegro = s.rfind("HOLESIZE", 0) == 0 && s.size() > 8 && Cislice(s[8]);
    if ((s.size() > 1 && s[0] == 'T' && Cislice(s[1])) || allegro) {
        std::size_t i = allegro ? 8 : 1;
        const std::size_t zacatek = i;
        int cislo = 0;
        while (i < s.size() && Cislice(s[i]) && i < zacatek + 9)
            cislo = cislo * 10 + (s[i++] - '0');
        const std::size_t velikost = allegro ? i : s.find("HOLESIZE", i);
        const std::size_t rovno = velikost == i ? s.find('=', i) : std::string::npos;
        if (rovno != std::string::npos) {
            if (const std::size_t k = s.find("PLATED", rovno); k != std::string::npos) {
                const bool ne = (k >= 3 && s.compare(k - 3, 3, "NON") == 0) ||
                                (k >= 4 && s.compare(k - 4, 4, "NON_") == 0) ||
                                (k >= 2 && s.compare(k - 2, 2, "UN") == 0);
                m_prokoveniNastroju.emplace_back(cislo, ne ? TProkoveni::Neprokovene : TProkoveni::Prokovene);
            }
        }
        if (rovno != std::string::npos) {
            std::size_t a = rovno + 1, b = a;
            while (b < s.size() && (Cislice(s[b]) || s[b] == '.'))
                ++b;
            std::string_view cislo18(s.data() + a, b - a);
            // The unit word, with spaces gone: "...PLATEDMILSQUANTITY=12".
            double jednotka = 0;
            if (s.find("MILS", b) != std::string::npos || s.find("MIL", b) != std::string::npos)
                jednotka = 0.0254;
            else if (s.find("MM", b) != std::string::npos)
                jednotka = 1;
            else if (s.find("INCH", b) != std::string::npos)
                jednotka = 25.4;
            const std::size_t tecka = cislo18.find('.');
            if (jednotka > 0 && !cislo18.empty() && cislo18 != "." &&
                (tecka == std::string_view::npos || cislo18.find('.', tecka + 1) == std::string_view::npos) &&
                cislo18.size() <= 20) {
                double v = 0;
                const auto [konec, chyba] =
                    std::from_chars(cislo18.data(), cislo18.data() + cislo18.size(), v);
                if (chyba == std::errc() && konec == cislo18.data() + cislo18.size())
                    m_komentarove.push_back({cislo, v * jednotka, m_radek, std::string(m_puvodni)});
            }
        }
        return;
    }
    const std::size_t f = s.find("FORMAT=");
    if (f == std::string::npos) return;
    std::size_t i = f + 7;
    if (i < s.size() && s[i] == '{') ++i;
    auto cislo = [&](int& kam) {
        const std::size_t a = i;
        int v = 0;
        while (i < s.size() && Cislice(s[i]) && i - a < 2)
            v = v * 10 + (s[i++] - '0');
        kam = v;
        return i > a;
    };
    int cele = 0, desetinne = 0;
    if (cislo(cele) && i < s.size() && s[i] == ':' && (++i, cislo(desetinne)) && cele + desetinne > 0) {
        m_cele = cele;
        m_desetinne = desetinne;
        m_cislice = true;
    }
    if (s.find("SUPPRESSLEADINGZEROS", f) != std::string::npos) m_nuly = KoncoveZapsane;
    if (s.find("SUPPRESSTRAILINGZEROS", f) != std::string::npos) m_nuly = UvodniZapsane;
    if (s.find("KEEPZEROS", f) != std::string::npos) m_nuly = VsechnyZapsane;
}

void TCtenar::KlicoveSlovo(std::string_view s) {
    std::string_view jmeno = s.substr(0, s.find(','));
    std::string_view zbytek = jmeno.size() < s.size() ? s.substr(jmeno.size() + 1) : std::string_view();
    if (jmeno == "METRIC" || jmeno == "INCH") {
        m_palce = jmeno == "INCH";
        m_jednotky = true;
        while (!zbytek.empty()) {
            const std::string_view cast = zbytek.substr(0, zbytek.find(','));
            zbytek = cast.size() < zbytek.size() ? zbytek.substr(cast.size() + 1) : std::string_view();
            if (cast == "LZ") {
                m_nuly = UvodniZapsane;
            } else if (cast == "TZ") {
                m_nuly = KoncoveZapsane;
            } else {
                // An explicit number format: "000.000" gives three digits before the point and three after.
                const std::size_t bod = cast.find('.');
                const std::string_view cele = cast.substr(0, bod);
                const std::string_view des =
                    bod == std::string_view::npos ? std::string_view() : cast.substr(bod + 1);
                auto nuly = [](std::string_view t) {
                    return t.find_first_not_of('0') == std::string_view::npos;
                };
                if (bod == std::string_view::npos || !nuly(cele) || !nuly(des) || cele.size() > 9 ||
                    des.size() > 9 || cele.size() + des.size() == 0)
                    Chyba(QStringLiteral("neznámý údaj formátu"));
                m_cele = int(cele.size());
                m_desetinne = int(des.size());
                m_cislice = true;
            }
        }
        return;
    }
    if (jmeno == "ICI") {
        if (zbytek == "ON")
            m_prirustkove = true;
        else if (zbytek == "OFF")
            m_prirustkove = false;
        else
            Chyba(QStringLiteral("neznámý údaj"));
        return;
    }
    // Machine settings of the header that change nothing in the holes' places.
    static constexpr std::string_view kNastaveni[] = {
        "FMAT",    "VER",      "ATC",  "AFS",  "BLKD", "CCW",  "CP",   "DETECT", "DN",
        "DTMDIST", "EXDA",     "FSB",  "HBCK", "HPCK", "LOFF", "NCSL", "OM48",   "OSTOP",
        "OTCLMP",  "PCKPARAM", "PF",   "PPR",  "PVS",  "RC",   "RD",   "RTCHG",  "SBK",
        "SG",      "SIXM",     "TCST", "UP",   "ZA",   "ZC",   "ZS"};
    for (std::string_view k : kNastaveni)
        if (jmeno == k) return;
    Chyba(QStringLiteral("neznámý příkaz"));
}

int TCtenar::Kod6(std::string_view v) const {
    int k = 0;
    for (char c : v) {
        if (!Cislice(c)) Chyba(QStringLiteral("neplatný počet opakování"));
        k = k * 10 + (c - '0');
    }
    return k;
}

int TCtenar::Kod(std::string_view v) const {
    if (v.empty() || v.size() > 3) Chyba(QStringLiteral("neplatný kód"));
    int k = 0;
    for (char c : v) {
        if (!Cislice(c)) Chyba(QStringLiteral("neplatný kód"));
        k = k * 10 + (c - '0');
    }
    return k;
}

// A value of the file in 1e-18 of its unit. Coordinates without a point take their decimals from
// the number format: with leading zeros written (LZ) the digits count from the left, otherwise
// from the right.
i128 TCtenar::Cislo(std::string_view v, bool souradnice) {
    std::size_t i = 0;
    bool zaporne = false;
    if (i < v.size() && (v[i] == '+' || v[i] == '-')) zaporne = v[i++] == '-';
    const std::size_t a = i;
    while (i < v.size() && Cislice(v[i]))
        ++i;
    std::string_view cele = v.substr(a, i - a), des;
    bool tecka = false;
    if (i < v.size() && v[i] == '.') {
        tecka = true;
        const std::size_t b = ++i;
        while (i < v.size() && Cislice(v[i]))
            ++i;
        des = v.substr(b, i - b);
    }
    if (i != v.size() || cele.size() + des.size() == 0) Chyba(QStringLiteral("neplatné číslo"));

    if (!tecka && souradnice) {
        FormatZaznam();
        const auto [nCelych, nDes] = m_cislice ? std::pair(m_cele, m_desetinne) : PredpokladCislic(m_palce);
        (m_palce ? m_bezTeckyPalce : m_bezTeckyMm) = true;
        if (!m_cislice) (m_palce ? m_predpokladCislicPalce : m_predpokladCislicMm) = true;
        if (m_nuly == NulyNeuvedeny) m_predpokladNul = true;
        const std::string_view cisla = cele;
        // A written leading zero can only come from a writer that keeps leading zeros.
        if (m_nuly == NulyNeuvedeny && cisla.size() >= 2 && cisla[0] == '0') m_uvodniNulaVidena = true;
        const bool zleva = m_nuly == UvodniZapsane || (m_nuly == NulyNeuvedeny && m_predpokladUvodni);
        m_cisla.clear();
        if (zleva) {
            m_cisla.assign(cisla);
            if (m_cisla.size() < std::size_t(nCelych))
                m_cisla.append(std::size_t(nCelych) - m_cisla.size(), '0');
            cele = std::string_view(m_cisla).substr(0, std::size_t(nCelych));
            des = std::string_view(m_cisla).substr(std::size_t(nCelych));
        } else {
            if (cisla.size() < std::size_t(nDes)) m_cisla.append(std::size_t(nDes) - cisla.size(), '0');
            m_cisla.append(cisla);
            const std::size_t hranice = m_cisla.size() - std::size_t(nDes);
            cele = std::string_view(m_cisla).substr(0, hranice);
            des = std::string_view(m_cisla).substr(hranice);
        }
    }
    while (!cele.empty() && cele.front() == '0')
        cele.remove_prefix(1);
    while (!des.empty() && des.back() == '0')
        des.remove_suffix(1);
    if (cele.size() > std::size_t(kCelychMax)) Chyba(QStringLiteral("číslo je mimo rozsah"));
    if (des.size() > std::size_t(kDesetinMax))
        Chyba(QStringLiteral("číslo má příliš mnoho desetinných míst"));
    // At most 28 digits; up to 18 (all real files) are summed in 64 bits.
    i128 n;
    if (cele.size() + des.size() <= 18) {
        std::uint64_t m = 0;
        for (char ch : cele)
            m = m * 10 + std::uint64_t(ch - '0');
        for (char ch : des)
            m = m * 10 + std::uint64_t(ch - '0');
        n = i128(m);
    } else {
        n = 0;
        for (char ch : cele)
            n = n * 10 + (ch - '0');
        for (char ch : des)
            n = n * 10 + (ch - '0');
    }
    n *= kMocniny[std::size_t(kDesetinMax) - des.size()];
    return zaporne ? -n : n;
}

// A value of the file in 1e-20 mm: an inch is 2540 of the 1e-18 inch, a millimetre 100.
i128 TCtenar::Hodnota(std::string_view v, bool souradnice) {
    if (souradnice && !m_jednotky) m_predpokladJednotek = true;
    return Cislo(v, souradnice) * (m_palce ? 2540 : 100);
}

// The digits assumed for coordinates in the given units while the file states none: an assumed
// format gives the digits of its own units; the other units keep their usual digits, 2.4 in
// inches and 3.3 in millimetres, as the reader without an assumption reads them. So the reader's
// own reading is the reading with the format it reports, also for a file that changes units.
std::pair<int, int> TCtenar::PredpokladCislic(bool palce) const {
    if (m_predpoklad && m_predpoklad->Palce == palce) return {m_predpoklad->Cele, m_predpoklad->Desetinne};
    return palce ? std::pair(2, 4) : std::pair(3, 3);
}

// The format in force at the file's first coordinate without a point: what the notice and the
// format preview show. Konec() puts back the assumed units where the file stated them too late.
void TCtenar::FormatZaznam() {
    if (m_formatZaznamenan) return;
    m_formatZaznamenan = true;
    TExcellonFormat& f = m_data.Format;
    f.Palce = m_palce;
    f.UvodniNuly = m_nuly == UvodniZapsane || (m_nuly == NulyNeuvedeny && m_predpokladUvodni);
    m_cisliceZaznam = m_cislice;
    std::tie(f.Cele, f.Desetinne) = m_cislice ? std::pair(m_cele, m_desetinne) : PredpokladCislic(m_palce);
}

// Rounded to the nearest hundredth, halves away from zero.
std::int32_t TCtenar::Setiny(i128 v) const {
    const bool zaporne = v < 0;
    const auto a = static_cast<u128>(zaporne ? -v : v);
    u128 q = a / kSetina;
    if (2 * std::uint64_t(a % kSetina) >= kSetina) ++q;
    if (q > (zaporne ? std::uint64_t(INT32_MAX) + 1 : std::uint64_t(INT32_MAX)))
        Chyba(QStringLiteral("souřadnice je mimo rozsah"));
    return zaporne ? std::int32_t(-std::int64_t(q)) : std::int32_t(q);
}

void TCtenar::Poloha(i128& kam, std::string_view v, bool prirustek) {
    const i128 h = Hodnota(v, true);
    kam = prirustek ? kam + h : h;
    if (kam > kMezPolohy || kam < -kMezPolohy) Chyba(QStringLiteral("souřadnice je mimo rozsah"));
}

void TCtenar::Vyvrtej(i128 x, i128 y, int t) {
    if (!m_cekajici.empty()) VyresNastroje(t);
    const std::int32_t sx = Setiny(m_nulaX + x);
    const std::int32_t sy = Setiny(m_nulaY + y);
    // A pattern keeps as many holes as the table could take, which is all a repeat can use.
    if (m_zaznamVzoru && m_vzor.size() <= std::size_t(KapacitaOtvoru)) m_vzor.push_back({x, y, t});
    // Room for one hole more than the table holds: whoever fills the table then knows there were more.
    if (Plno()) return;
    m_data.X.push_back(sx);
    m_data.Y.push_back(UlozeneY(sy));
    m_nastrojeOtvoru.push_back(t);
    m_data.Drazka.push_back(0);
}

void TCtenar::Prumer(TExcellonNastroj& n, i128 hodnota, bool palce, int radek, std::string_view text) const {
    const i128 v = hodnota * (palce ? 2540 : 100); // 1e-20 mm
    // Nothing drills wider than 100 mm: such a size can only be a misread file.
    if (v > Mocnina10(22)) ChybaNa(radek, text, QStringLiteral("průměr nástroje přes 100 mm"));
    n.PrumerMm = double(v) / 1e20;
}

// The tools of drill `t` defined before any units were stated take the units in force now.
void TCtenar::VyresNastroje(int t) {
    for (std::size_t i = 0; i < m_cekajici.size();) {
        TCekajici& c = m_cekajici[i];
        TExcellonNastroj& n = m_data.Nastroje[c.index];
        if (n.Cislo != t) {
            ++i;
            continue;
        }
        Prumer(n, c.hodnota, m_palce, c.radek, c.text);
        if (!m_jednotky) m_predpokladJednotek = true;
        m_cekajici.erase(m_cekajici.begin() + std::ptrdiff_t(i));
    }
}

// The fast lane for the statement that fills drill files: "X…Y…", "X…" or "Y…" with decimal points,
// absolute, drilling, no zero set. It gives exactly what the general road gives (the tests compare
// the two); false sends anything else down the general road.
bool TCtenar::RychlyOtvor(std::string_view s) {
    if (m_prirustkove || m_frezovani || m_nulaX != 0 || m_nulaY != 0) return false;
    i128 nove[2] = {m_x, m_y};
    std::size_t i = 0;
    int posledni = -1;
    while (i < s.size()) {
        const int osa = s[i] == 'X' ? 0 : s[i] == 'Y' ? 1 : -1;
        if (osa <= posledni) return false; // X before Y, each at most once
        posledni = osa;
        ++i;
        bool zaporne = false;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) zaporne = s[i++] == '-';
        std::uint64_t m = 0;
        int cele = 0, des = 0;
        while (i < s.size() && Cislice(s[i]) && cele < 10) {
            m = m * 10 + std::uint64_t(s[i++] - '0');
            ++cele;
        }
        if (i >= s.size() || s[i] != '.') return false;
        ++i;
        while (i < s.size() && Cislice(s[i]) && des < 8) {
            m = m * 10 + std::uint64_t(s[i++] - '0');
            ++des;
        }
        if (cele + des == 0 || (i < s.size() && s[i] != 'X' && s[i] != 'Y')) return false;
        const i128 h = i128(m) * (kMocniny[std::size_t(kDesetinMax - des)] * (m_palce ? 2540 : 100));
        nove[osa] = zaporne ? -h : h;
    }
    if (posledni < 0) return false;
    if (!m_jednotky) m_predpokladJednotek = true;
    m_x = nove[0];
    m_y = nove[1];
    m_hlavicka = false;
    Otvor();
    return true;
}

void TCtenar::Prikaz(std::string_view s) {
    if (m_rychle && RychlyOtvor(s)) return;
    // Words of a letter and a number, taken in order: the codes act at once, the coordinates,
    // the tool and its diameter are gathered and used at the end of the statement.
    std::string_view x1, y1, x2, y2, c, t, r;
    bool poDrazce = false, drazka = false, neniOtvor = false, nula = false, konec = false;
    bool opakujVzor = false, prohod = false, zrcadliX = false, zrcadliY = false;
    std::size_t i = 0;
    while (i < s.size()) {
        struct {
            char p;
            std::string_view v;
        } w;
        w.p = s[i];
        if (w.p < 'A' || w.p > 'Z') Chyba(QStringLiteral("neznámý příkaz"));
        const std::size_t a = ++i;
        while (i < s.size() && (Cislice(s[i]) || s[i] == '.' || s[i] == '+' || s[i] == '-'))
            ++i;
        w.v = s.substr(a, i - a);
        if (w.p == 'M' && (w.v == "97" || w.v == "98")) {
            // Canned text drilled as a row of holes: not holes of the board.
            ++m_texty;
            return;
        }
        if (w.p == 'M' && (w.v == "45" || w.v == "47")) break; // an operator message: the rest is its text
        if (w.v.empty() && (w.p == 'X' || w.p == 'Y' || w.p == 'C' || w.p == 'R'))
            Chyba(QStringLiteral("chybí číslo"));
        switch (w.p) {
        case 'X':
            (poDrazce ? x2 : x1) = w.v;
            break;
        case 'Y':
            (poDrazce ? y2 : y1) = w.v;
            break;
        case 'T':
            t = w.v;
            if (t.empty()) Chyba(QStringLiteral("chybí číslo nástroje"));
            break;
        case 'C':
            c = w.v;
            break;
        case 'R':
            r = w.v;
            break;
        case 'G':
            switch (const int g = Kod(w.v)) {
            case 90:
                m_prirustkove = false;
                break;
            case 91:
                m_prirustkove = true;
                break;
            case 5:
            case 81:
                // Back to drilling: a routed path still open ends here.
                UkonciCestu();
                m_dole = false;
                m_frezovani = false;
                break;
            case 0:
            case 1:
            case 2:
            case 3:
                m_frezovani = true;
                m_pohyb = g;
                break;
            case 4:
            case 40:
            case 41:
            case 42:
                neniOtvor = true;
                break;
            case 85:
            case 87:
                drazka = poDrazce = true;
                break;
            case 93:
                nula = true;
                break;
            case 82:
            case 83:
            case 84:
                // Canned packages and circles that the machine lays out itself.
                ++m_cykly;
                neniOtvor = true;
                break;
            default:
                if (g >= 32 && g <= 39) {
                    // Circles and canned routs that the machine lays out itself.
                    ++m_frezy;
                    neniOtvor = true;
                    break;
                }
                Chyba(QStringLiteral("neznámý kód G%1")
                          .arg(QString::fromLatin1(w.v.data(), qsizetype(w.v.size()))));
            }
            break;
        case 'M':
            switch (Kod(w.v)) {
            case 48:
                m_hlavicka = true;
                break;
            case 95:
                m_hlavicka = false;
                break;
            case 0:
            case 30:
                konec = true;
                break;
            case 15:
                // The router goes down: a routed path starts where it stands.
                UkonciCestu();
                m_dole = true;
                m_cesta.assign(1, {m_nulaX + m_x, m_nulaY + m_y});
                m_nastrojCesty = m_nastroj;
                m_jenZanoreni = true;
                break;
            case 16:
            case 17:
                UkonciCestu();
                m_dole = false;
                break;
            case 71:
                m_palce = false;
                m_jednotky = true;
                break;
            case 72:
                m_palce = true;
                m_jednotky = true;
                break;
            case 25:
                // A pattern begins: its holes are drilled and kept for repeats.
                m_zaznamVzoru = true;
                m_vzor.clear();
                break;
            case 1:
                m_zaznamVzoru = false;
                break;
            case 8:
                m_zaznamVzoru = false;
                m_vzor.clear();
                break;
            case 2:
                opakujVzor = true;
                neniOtvor = true;
                break;
            case 70:
                prohod = true;
                neniOtvor = true;
                break;
            case 80:
                zrcadliX = true;
                neniOtvor = true;
                break;
            case 90:
                zrcadliY = true;
                neniOtvor = true;
                break;
            default:
                break; // pattern marks, stops, tool checks: nothing for the holes' places
            }
            break;
        case 'F':
        case 'S':
        case 'B':
        case 'Z':
        case 'H':
        case 'N':
        case 'A':
        case 'I':
        case 'J':
            // Feeds, speeds, depths, hit counts, line numbers, arc data: not about places of holes.
            if (!w.v.empty()) Hodnota(w.v, false);
            break;
        default:
            Chyba(QStringLiteral("neznámý příkaz"));
        }
    }

    if (!t.empty()) {
        if (t.size() > 9) Chyba(QStringLiteral("neplatné číslo nástroje"));
        int cislo = 0;
        for (char ch : t) {
            if (!Cislice(ch)) Chyba(QStringLiteral("neplatné číslo nástroje"));
            cislo = cislo * 10 + (ch - '0');
        }
        if (!c.empty()) {
            const i128 h = Cislo(c, false);
            if (h < 0) Chyba(QStringLiteral("záporný průměr nástroje"));
            m_data.Nastroje.push_back({cislo, 0});
            const TProkoveni pk =
                m_prokoveniPristiho != TProkoveni::Nezname ? m_prokoveniPristiho : m_prokoveniSekce;
            if (pk != TProkoveni::Nezname) m_prokoveniNastroju.emplace_back(cislo, pk);
            m_prokoveniPristiho = TProkoveni::Nezname;
            // Before any units are stated, the size waits for the units in force when the tool
            // drills (a header without units, M71 after it).
            if (m_jednotky)
                Prumer(m_data.Nastroje.back(), h, m_palce, m_radek, m_puvodni);
            else
                m_cekajici.push_back({m_data.Nastroje.size() - 1, h, m_radek, std::string(m_puvodni)});
        }
        // In the header a tool with its diameter is a definition; anywhere else T selects the tool.
        if (!(m_hlavicka && !c.empty())) m_nastroj = cislo;
    } else if (!c.empty()) {
        Chyba(QStringLiteral("průměr bez čísla nástroje"));
    }

    const bool souradnice = !x1.empty() || !y1.empty();
    if (!r.empty()) {
        // A repeated hole: the last hole drilled again n times, each a step further.
        if (r.size() > 6) Chyba(QStringLiteral("příliš mnoho opakování"));
        const int n = Kod6(r);
        const i128 dx = x1.empty() ? 0 : Hodnota(x1, true);
        const i128 dy = y1.empty() ? 0 : Hodnota(y1, true);
        const i128 kx = m_x + dx * n, ky = m_y + dy * n;
        if (kx > kMezPolohy || kx < -kMezPolohy || ky > kMezPolohy || ky < -kMezPolohy)
            Chyba(QStringLiteral("souřadnice je mimo rozsah"));
        // The last copy within range means every copy is.
        Setiny(m_nulaX + kx);
        Setiny(m_nulaY + ky);
        m_hlavicka = false;
        for (int k = 0; k < n && !(Plno() && (!m_zaznamVzoru || m_vzor.size() > std::size_t(KapacitaOtvoru)));
             ++k) {
            m_x += dx;
            m_y += dy;
            Otvor();
        }
        m_x = kx;
        m_y = ky;
    } else if (opakujVzor) {
        // The pattern again at an offset from where it was first drilled, its axes swapped or
        // mirrored first when M70, M80 or M90 say so.
        m_zaznamVzoru = false;
        const i128 ox = x1.empty() ? 0 : Hodnota(x1, true);
        const i128 oy = y1.empty() ? 0 : Hodnota(y1, true);
        if (ox > kMezPolohy || ox < -kMezPolohy || oy > kMezPolohy || oy < -kMezPolohy)
            Chyba(QStringLiteral("souřadnice je mimo rozsah"));
        m_hlavicka = false;
        for (const TBodVzoru& b : m_vzor) {
            if (Plno()) break;
            i128 x = prohod ? b.y : b.x, y = prohod ? b.x : b.y;
            if (zrcadliX) x = -x;
            if (zrcadliY) y = -y;
            Vyvrtej(x + ox, y + oy, b.t);
        }
    } else if (nula) {
        // Zero set: the following coordinates count from this point.
        if (!x1.empty()) m_nulaX = Hodnota(x1, true);
        if (!y1.empty()) m_nulaY = Hodnota(y1, true);
    } else {
        if (!x1.empty()) Poloha(m_x, x1, m_prirustkove);
        if (!y1.empty()) Poloha(m_y, y1, m_prirustkove);
        if (drazka) {
            // A slot from the first point to the second, drilled as a row of hits; the next modal
            // coordinate starts at its end.
            const std::pair<i128, i128> zacatek{m_nulaX + m_x, m_nulaY + m_y};
            if (!x2.empty()) Poloha(m_x, x2, m_prirustkove);
            if (!y2.empty()) Poloha(m_y, y2, m_prirustkove);
            m_hlavicka = false;
            VyvrtejDrazku({zacatek, {m_nulaX + m_x, m_nulaY + m_y}}, m_nastroj);
        } else if (souradnice && !neniOtvor && m_frezovani) {
            PohybFrezy();
        } else if (souradnice && !neniOtvor && !m_frezovani) {
            // A coordinate in the header means its end was left out.
            m_hlavicka = false;
            Otvor();
        }
    }
    if (konec) m_konec = true;
}

// A coordinate statement in rout mode: a rapid move lifts the path's end, a line with the tool
// down adds a corner, an arc with the tool down cannot be drilled and ends the path there.
void TCtenar::PohybFrezy() {
    const std::pair<i128, i128> bod{m_nulaX + m_x, m_nulaY + m_y};
    if (!m_dole) return;
    m_jenZanoreni = false;
    if (m_pohyb == 1) {
        if (m_cesta.empty() || m_cesta.back() != bod) m_cesta.push_back(bod);
        return;
    }
    if (m_pohyb == 2 || m_pohyb == 3) ++m_oblouky;
    // Rapid moves and arcs end the straight path; the tool goes on from the new point.
    UkonciCestu();
    m_cesta.assign(1, bod);
}

void TCtenar::UkonciCestu() {
    if (m_cesta.size() >= 2) {
        VyvrtejDrazku(m_cesta, m_nastrojCesty);
    } else if (m_cesta.size() == 1 && m_jenZanoreni) {
        // A plunge without a move is a hole.
        Vyvrtej(m_cesta[0].first - m_nulaX, m_cesta[0].second - m_nulaY, m_nastrojCesty);
    }
    m_cesta.clear();
    m_jenZanoreni = false;
}

// The diameter of tool `t` for laying out a slot's hits: its last definition, else the file's
// comment table.
double TCtenar::PrumerProDrazku(int t) {
    if (!m_cekajici.empty()) VyresNastroje(t);
    for (auto n = m_data.Nastroje.rbegin(); n != m_data.Nastroje.rend(); ++n)
        if (n->Cislo == t) return n->PrumerMm;
    for (auto k = m_komentarove.rbegin(); k != m_komentarove.rend(); ++k)
        if (k->cislo == t) return k->mm;
    return 0;
}

// citatel / jmenovatel (in 1e-20 mm, jmenovatel > 0) rounded to the nearest hundredth, halves away
// from zero, as Setiny rounds.
std::int32_t TCtenar::SetinyPodilu(i128 citatel, i128 jmenovatel) const {
    const bool zaporne = citatel < 0;
    const auto a = static_cast<u128>(zaporne ? -citatel : citatel);
    const u128 d = static_cast<u128>(jmenovatel) * kSetina;
    u128 q = a / d;
    if (2 * (a % d) >= d) ++q;
    if (q > (zaporne ? std::uint64_t(INT32_MAX) + 1 : std::uint64_t(INT32_MAX)))
        Chyba(QStringLiteral("souřadnice je mimo rozsah"));
    return zaporne ? std::int32_t(-std::int64_t(q)) : std::int32_t(q);
}

// A slot through the given corners (absolute positions) as a row of hits of drill `t`: each
// straight piece split evenly so that the ridge between two hits stays within HrebenDrazkyMm; the
// corners drilled first, then every gap split at its middle, round by round, so that the bit never
// cuts beside a hole on one side only.
void TCtenar::VyvrtejDrazku(const std::vector<std::pair<i128, i128>>& rohy, int t) {
    const double prumer = PrumerProDrazku(t);
    // Route files (Allegro's among them) often leave the sizes to the drill file of the same package.
    if (!(prumer > 0))
        Chyba(QStringLiteral("drážka nástroje T%1 bez průměru: soubor neuvádí jeho průměr v hlavičce "
                             "(T%1C…) ani v tabulce nástrojů v komentářích; frézovací soubory jej mívají "
                             "v souboru vrtání nebo ve zprávě o vrtání (ncdrill.log) téhož balíku, "
                             "doplňte do hlavičky řádek T%1C s průměrem")
                  .arg(t));
    struct TUsek {
        std::pair<i128, i128> a, b;
        i128 dilu; // the gaps between its hits
    };
    std::vector<TUsek> useky;
    for (std::size_t i = 1; i < rohy.size(); ++i) {
        const i128 dx = rohy[i].first - rohy[i - 1].first, dy = rohy[i].second - rohy[i - 1].second;
        const double delka = std::hypot(double(dx), double(dy)) / 1e20;
        // More hits than the table holds only cut the load short: no piece needs more.
        const long long zasahu =
            std::min<long long>(PocetZasahuDrazky(delka, prumer, HrebenDrazkyMm), KapacitaOtvoru + 2LL);
        if (zasahu >= 2) useky.push_back({rohy[i - 1], rohy[i], i128(zasahu - 1)});
    }
    const std::int32_t cislo = ++m_cisloDrazky;
    ++m_data.PocetDrazek;
    const auto pridej = [&](const TUsek& u, i128 j, bool roh) {
        if (Plno()) return;
        const std::int32_t sx = SetinyPodilu(u.a.first * u.dilu + (u.b.first - u.a.first) * j, u.dilu);
        const std::int32_t sy = SetinyPodilu(u.a.second * u.dilu + (u.b.second - u.a.second) * j, u.dilu);
        m_data.X.push_back(sx);
        m_data.Y.push_back(UlozeneY(sy));
        m_nastrojeOtvoru.push_back(t);
        m_data.Drazka.push_back(roh ? -cislo : cislo);
        ++m_data.OtvoruDrazek;
    };
    if (useky.empty()) {
        // No length at all: one hit.
        pridej({rohy[0], rohy[0], 1}, 0, true);
        return;
    }
    pridej(useky[0], 0, true);
    for (const TUsek& u : useky)
        pridej(u, u.dilu, true);
    struct TMezera {
        std::size_t usek;
        i128 a, b;
    };
    std::vector<TMezera> fronta;
    for (std::size_t u = 0; u < useky.size(); ++u)
        fronta.push_back({u, 0, useky[u].dilu});
    for (std::size_t i = 0; i < fronta.size() && !Plno(); ++i) {
        const TMezera m = fronta[i];
        if (m.b - m.a < 2) continue;
        const i128 stred = (m.a + m.b) / 2;
        pridej(useky[m.usek], stred, false);
        fronta.push_back({m.usek, m.a, stred});
        fronta.push_back({m.usek, stred, m.b});
    }
}

// Every tool of the file gets a drill of its own: a number above 255, which the machine's byte
// cannot hold, takes a free one rather than wrapping onto another tool's.
void TCtenar::PrecislujNastroje() {
    std::vector<int> nastroje;
    for (const int t : m_nastrojeOtvoru)
        if (nastroje.empty() || nastroje.back() != t) nastroje.push_back(t);
    for (const TExcellonNastroj& n : m_data.Nastroje)
        nastroje.push_back(n.Cislo);
    const TPrecislovaniNastroju p = PrecislovaniNastroju(std::move(nastroje));
    if (!p.Chyba.isEmpty()) throw EConvertError(p.Chyba);
    m_data.T.resize(m_nastrojeOtvoru.size());
    for (std::size_t i = 0; i < m_nastrojeOtvoru.size(); ++i)
        m_data.T[i] = p.Vrtak(m_nastrojeOtvoru[i]);
    for (TExcellonNastroj& n : m_data.Nastroje)
        n.Cislo = p.Vrtak(n.Cislo);
    m_data.Prokoveni.fill(m_prokoveniSouboru);
    for (const auto& [nastroj, prokoveni] : m_prokoveniNastroju)
        m_data.Prokoveni[p.Vrtak(nastroj)] = prokoveni;
    m_precislovani = p.Poznamka;
}

TExcellonData TCtenar::Konec() {
    UkonciCestu();
    if (m_data.X.empty())
        throw EConvertError(
            QStringLiteral("Soubor nelze importovat jako Excellon: neobsahuje žádný vrtaný otvor "
                           "(přečteno řádků: %1).")
                .arg(m_radek));
    // Tools never drilled with take the units the file ended in.
    for (const TCekajici& c : m_cekajici)
        Prumer(m_data.Nastroje[c.index], c.hodnota, m_palce, c.radek, c.text);
    if (!m_cekajici.empty() && !m_jednotky) m_predpokladJednotek = true;
    m_cekajici.clear();
    // Sizes from the comment table for the tools that no definition gave one.
    for (const TKomentarovy& k : m_komentarove) {
        bool definovan = false;
        for (const TExcellonNastroj& n : m_data.Nastroje)
            definovan = definovan || n.Cislo == k.cislo;
        if (definovan) continue;
        if (!(k.mm <= 100)) ChybaNa(k.radek, k.text, QStringLiteral("průměr nástroje přes 100 mm"));
        m_data.Nastroje.push_back({k.cislo, k.mm});
    }
    PrecislujNastroje();
    FormatZaznam();
    // The reported format must read the file again to the same holes. A coordinate read before
    // the file stated its units was read in the assumed ones, so the format names those; its
    // digits are then the assumed digits of those units, unless the file stated its digits before
    // any coordinate needed them. The units of the first coordinate without a point stay shown
    // when the assumed units read nothing and their assumed digits are the usual ones or unused.
    TExcellonFormat& f = m_data.Format;
    const bool cisliceVychozich = m_palceVychozi ? m_predpokladCislicPalce : m_predpokladCislicMm;
    const std::pair<int, int> obvykle = m_palceVychozi ? std::pair(2, 4) : std::pair(3, 3);
    if (f.Palce != m_palceVychozi &&
        (m_predpokladJednotek || (cisliceVychozich && PredpokladCislic(m_palceVychozi) != obvykle))) {
        f.Palce = m_palceVychozi;
        if (!m_cisliceZaznam) std::tie(f.Cele, f.Desetinne) = PredpokladCislic(f.Palce);
    }
    // What the file left open where its values needed it: only that the preview offers to change.
    m_data.JednotkyUvedeny = !m_predpokladJednotek;
    m_data.NulyUvedeny = !m_predpokladNul;
    m_data.CisliceUvedeny = !m_predpokladCislicPalce && !m_predpokladCislicMm;
    m_data.BezTecky = m_bezTeckyPalce || m_bezTeckyMm;

    QStringList radky;
    if (!m_precislovani.isEmpty()) radky << m_precislovani;
    if (!m_jednotky)
        radky << QStringLiteral("Soubor neuvádí jednotky; použity jsou %1.")
                     .arg(m_palceVychozi ? QStringLiteral("palce") : QStringLiteral("milimetry"));
    else if (m_predpokladJednotek)
        radky << QStringLiteral("Soubor uvádí jednotky až po prvních souřadnicích; pro ně použity jsou %1.")
                     .arg(m_palceVychozi ? QStringLiteral("palce") : QStringLiteral("milimetry"));
    if (m_predpokladCislicPalce || m_predpokladCislicMm || m_predpokladNul) {
        QStringList formaty;
        auto format = [&](bool palce) {
            const bool predpoklad = palce ? m_predpokladCislicPalce : m_predpokladCislicMm;
            const auto [cele, des] = predpoklad ? PredpokladCislic(palce) : std::pair(m_cele, m_desetinne);
            return QStringLiteral("%1.%2 %3")
                .arg(cele)
                .arg(des)
                .arg(palce ? QStringLiteral("v palcích") : QStringLiteral("v milimetrech"));
        };
        if (m_bezTeckyPalce) formaty << format(true);
        if (m_bezTeckyMm) formaty << format(false);
        const bool uvodni = m_predpokladNul ? m_predpokladUvodni : m_nuly == UvodniZapsane;
        QString nuly = uvodni ? QStringLiteral("potlačené koncové nuly")
                       : !m_predpokladNul && m_nuly == VsechnyZapsane
                           ? QStringLiteral("zapsané všechny nuly")
                           : QStringLiteral("potlačené úvodní nuly");
        if (m_predpokladNul && uvodni && !m_predpoklad)
            nuly += QStringLiteral(" (souřadnice začínají zapsanou nulou)");
        radky << QStringLiteral(
                     "Soubor neuvádí úplný formát souřadnic bez desetinné tečky; použit je formát %1, %2.")
                     .arg(formaty.join(QStringLiteral(" a ")), nuly);
    }
    if (m_data.PocetDrazek)
        radky << QStringLiteral("drážky: %1, vyvrtány jako %2 otvorů")
                     .arg(m_data.PocetDrazek)
                     .arg(m_data.OtvoruDrazek);
    QStringList vynechano;
    if (m_oblouky) vynechano << QStringLiteral("oblouky frézy (G02/G03) %1×").arg(m_oblouky);
    if (m_frezy) vynechano << QStringLiteral("frézování kružnic (G32–G39) %1×").arg(m_frezy);
    if (m_cykly) vynechano << QStringLiteral("cykly pouzder a kružnic (G82–G84) %1×").arg(m_cykly);
    if (m_texty) vynechano << QStringLiteral("text (M97/M98) %1×").arg(m_texty);
    if (!vynechano.isEmpty())
        radky << QStringLiteral("Přeskočeno, nejde o vrtané otvory: %1.")
                     .arg(vynechano.join(QStringLiteral(", ")));
    m_data.Poznamka = radky.join(QLatin1Char('\n'));
    return std::move(m_data);
}

// Lines end at LF, CR LF or a lone CR, as the drill-data reader reads them.
template <class F> void ProRadky(std::string_view obsah, F&& f) {
    std::size_t i = 0;
    while (i < obsah.size()) {
        std::size_t j = i;
        while (j < obsah.size() && obsah[j] != '\n' && obsah[j] != '\r')
            ++j;
        f(obsah.substr(i, j - i));
        if (j < obsah.size() && obsah[j] == '\r' && j + 1 < obsah.size() && obsah[j + 1] == '\n') ++j;
        i = j + 1;
    }
}

// Reads all lines through `cti(ctenar)`; when the file does not state its zeros and one of its
// coordinates starts with a written zero, the whole file is read again with leading zeros: the
// decision holds for every coordinate of the file, not from that coordinate on.
template <class F> TExcellonData Precti(bool rychle, const TExcellonFormat* predpoklad, F&& cti) {
    {
        TCtenar ctenar(rychle, predpoklad, false);
        cti(ctenar);
        if (predpoklad || !ctenar.UvodniNulaVidena()) return ctenar.Konec();
    }
    TCtenar ctenar(rychle, nullptr, true);
    cti(ctenar);
    return ctenar.Konec();
}
} // namespace

TExcellonData NactiExcellon(std::string_view obsah, bool rychle, const TExcellonFormat* predpoklad) {
    return Precti(rychle, predpoklad,
                  [&](TCtenar& c) { ProRadky(obsah, [&](std::string_view r) { c.Radek(r); }); });
}

TExcellonData NactiExcellonSoubor(const QString& path, bool rychle, const TExcellonFormat* predpoklad) {
    return Precti(rychle, predpoklad, [&](TCtenar& c) {
        TLineReader soubor(path);
        std::string_view radek;
        while (soubor.ReadLine(radek))
            c.Radek(radek);
    });
}

double HrebenDrazkyMm = VychoziHrebenDrazky;

long long PocetZasahuDrazky(double delkaMm, double prumerMm, double hrebenMm) {
    if (!(delkaMm > 0)) return 1;
    // A ridge of half the bit or more is a row of touching holes. Not std::clamp: a bit under 2 µm
    // has its half below the least ridge, and the half wins then.
    const double h = std::min(std::max(hrebenMm, 1e-6), prumerMm / 2);
    const double krok = 2 * std::sqrt(h * (prumerMm - h));
    // A length that is a whole number of steps (up to the rounding of the division) needs no more.
    const double dilu = std::ceil(delkaMm / krok * (1 - 1e-12));
    if (!(dilu < 1e15)) return 1000000000000000LL;
    return std::max(1LL, (long long)dilu) + 1;
}

std::optional<bool> ProkoveniPodleJmena(const QString& jmenoSouboru) {
    const QFileInfo info(jmenoSouboru);
    if (info.suffix().compare(QLatin1String("dru"), Qt::CaseInsensitive) == 0) return false;
    const QString jmeno = info.completeBaseName().toUpper();
    for (const char* ne : {"NPTH", "UNPLATED", "NONPLATED", "NON-PLATED", "NON_PLATED"})
        if (jmeno.contains(QLatin1String(ne))) return false;
    if (jmeno.contains(QStringLiteral("PTH")) || jmeno.contains(QStringLiteral("PLATED"))) return true;
    return std::nullopt;
}

std::array<bool, 256> NeprokoveneVrtaky(const TExcellonData& d, const QString& jmenoSouboru) {
    const bool podleJmena = !ProkoveniPodleJmena(jmenoSouboru).value_or(true);
    std::array<bool, 256> n{};
    for (std::size_t t = 0; t < n.size(); ++t)
        n[t] = d.Prokoveni[t] == TProkoveni::Nezname ? podleJmena : d.Prokoveni[t] == TProkoveni::Neprokovene;
    return n;
}

bool JeObsahExcellon(std::string_view zacatek) {
    bool excellon = false, konec = false;
    ProRadky(zacatek, [&](std::string_view radek) {
        if (excellon || konec) return;
        std::string s;
        for (char c : radek) {
            if (c == ';') break;
            if (c == ' ' || c == '\t') continue;
            s += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
        }
        auto zacina = [&](std::string_view p) { return s.compare(0, p.size(), p) == 0; };
        auto slovo = [&](std::string_view p) {
            return zacina(p) && (s.size() == p.size() || s[p.size()] == ',');
        };
        if (s == "M48" || slovo("INCH") || slovo("METRIC") || slovo("M71") || slovo("M72")) {
            excellon = true;
            return;
        }
        // A tool with its diameter: "T1C.013", "T01F00S00C0.0300".
        if (s.size() > 1 && s[0] == 'T' && Cislice(s[1])) {
            std::size_t i = 1;
            while (i < s.size() && Cislice(s[i]))
                ++i;
            while (i < s.size() && s[i] >= 'A' && s[i] <= 'Z' && s[i] != 'C' && s[i] != 'X' && s[i] != 'Y') {
                ++i;
                while (i < s.size() && (Cislice(s[i]) || s[i] == '.' || s[i] == '-' || s[i] == '+'))
                    ++i;
            }
            if (i + 1 < s.size() && s[i] == 'C' && (Cislice(s[i + 1]) || s[i + 1] == '.')) {
                excellon = true;
                return;
            }
        }
        // The first hole ends the search.
        if (s.find('X') != std::string::npos || s.find('Y') != std::string::npos) konec = true;
    });
    return excellon;
}

bool JeSouborExcellon(const QString& path) {
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("mer")) return false;
    for (const char* e : {"drl", "drd", "xln", "exc", "cnc", "nc"})
        if (ext == QLatin1String(e)) return true;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray zacatek = f.read(64 * 1024);
    return JeObsahExcellon(std::string_view(zacatek.constData(), std::size_t(zacatek.size())));
}

std::uint8_t TPrecislovaniNastroju::Vrtak(int nastroj) const {
    if (nastroj >= 0 && nastroj <= 255) return std::uint8_t(nastroj);
    const auto z = std::lower_bound(Zmeny.begin(), Zmeny.end(), std::pair(nastroj, std::uint8_t(0)));
    return z != Zmeny.end() && z->first == nastroj ? z->second : std::uint8_t(0);
}

TPrecislovaniNastroju PrecislovaniNastroju(std::vector<int> nastroje) {
    std::sort(nastroje.begin(), nastroje.end());
    nastroje.erase(std::unique(nastroje.begin(), nastroje.end()), nastroje.end());
    TPrecislovaniNastroju p;
    // T0 is the machine's "no tool" and keeps its number; every other tool needs one of 1 to 255.
    const auto n = std::count_if(nastroje.begin(), nastroje.end(), [](int t) { return t > 0; });
    if (n > 255) {
        p.Chyba =
            QStringLiteral("Soubor nelze importovat jako Excellon: používá %1 různých nástrojů, vrtačka "
                           "jich rozliší nejvýše 255.")
                .arg(n);
        return p;
    }
    std::array<bool, 256> obsazeno{};
    for (const int t : nastroje)
        if (t <= 255) obsazeno[std::size_t(t)] = true;
    QStringList casti;
    std::size_t volny = 1;
    for (const int t : nastroje) {
        if (t <= 255) continue;
        while (obsazeno[volny])
            ++volny;
        obsazeno[volny] = true;
        p.Zmeny.emplace_back(t, std::uint8_t(volny));
        casti << QStringLiteral("nástroj T%1 uložen jako T%2").arg(t).arg(volny);
    }
    if (!casti.isEmpty())
        p.Poznamka = QStringLiteral("Čísla nástrojů nad 255 vrtačka nezná: ") +
                     casti.join(QStringLiteral(", ")) + QStringLiteral(".");
    return p;
}

TPreciselovani PreciselujVrtaky(const double* prumery, const bool* obsazene,
                                const std::vector<std::uint8_t>& nove, const double* novePrumery) {
    TPreciselovani p;
    bool vzato[256];
    for (int t = 0; t < 256; ++t) {
        vzato[t] = obsazene[t];
        p.Novy[t] = std::uint8_t(t);
    }
    QStringList zmeny;
    // Sizes equal to the dialog's five decimals are one drill.
    auto stejne = [](double a, double b) { return a > 0 && b > 0 && std::abs(a - b) < 5e-6; };
    std::vector<std::uint8_t> volne;
    for (std::uint8_t t : nove) {
        int cil = -1;
        for (int e = 0; e < 256 && cil < 0; ++e)
            if (obsazene[e] && stejne(prumery[e], novePrumery[t])) cil = e;
        if (cil < 0 && !vzato[t]) cil = t;
        for (int e = 1; e < 256 && cil < 0; ++e)
            if (!vzato[e]) cil = e;
        if (cil < 0) {
            p.Uspech = false;
            return p;
        }
        vzato[cil] = true;
        p.Novy[t] = std::uint8_t(cil);
        if (cil != t) zmeny << QStringLiteral("T %1 → T %2").arg(t).arg(cil);
    }
    p.Poznamka = zmeny.join(QStringLiteral(", "));
    return p;
}

namespace {
// The holes of a reading in square cells of one side (in hundredths), sorted by tool and cell.
class TBunky {
public:
    TBunky(const TExcellonData& d, std::int64_t strana) : m_d(d), m_strana(strana) {
        m_bunky.reserve(d.X.size());
        for (std::size_t i = 0; i < d.X.size(); ++i)
            m_bunky.push_back({Klic(i, 0, 0), std::uint32_t(i)});
        std::sort(m_bunky.begin(), m_bunky.end());
    }
    // Whether a hole of the tool of hole `i`, other than it, lies at a distance in mm that
    // `blizko` accepts; `blizko` accepts nothing farther than two sides of a cell and everything
    // within one cell. A second hole in the cell of `i` answers at once.
    template <class F> bool Soused(std::size_t i, F&& blizko) const {
        for (int sx : {0, -1, 1, -2, 2})
            for (int sy : {0, -1, 1, -2, 2}) {
                const std::uint64_t klic = Klic(i, sx, sy);
                auto a = std::lower_bound(m_bunky.begin(), m_bunky.end(), std::pair(klic, std::uint32_t(0)));
                for (; a != m_bunky.end() && a->first == klic; ++a) {
                    const std::size_t j = a->second;
                    if (j == i) continue;
                    // The distance as the plain search computes it, to the last bit.
                    const double dx = (double(m_d.X[j]) - m_d.X[i]) / 100;
                    const double dy = (double(m_d.Y[j]) - m_d.Y[i]) / 100;
                    if (blizko(std::sqrt(dx * dx + dy * dy))) return true;
                }
            }
        return false;
    }

private:
    // The tool and the cell in one number: a cell of at least 28 hundredths on a 32-bit axis is
    // within 2^27 of zero, two cells beside it too, so each axis takes 28 bits.
    std::uint64_t Klic(std::size_t i, int sx, int sy) const {
        auto bunka = [&](std::int64_t v, int s) {
            const std::int64_t b = v >= 0 ? v / m_strana : -((-v + m_strana - 1) / m_strana);
            return std::uint64_t(b + s + (std::int64_t(1) << 27));
        };
        return std::uint64_t(m_d.T[i]) << 56 | bunka(m_d.X[i], sx) << 28 | bunka(m_d.Y[i], sy);
    }
    const TExcellonData& m_d;
    const std::int64_t m_strana;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> m_bunky;
};
} // namespace

namespace {
// The features of a reading as its plausibility judges them: a slot counts once, by its first hit,
// since the rows of hits it is drilled as lie closer than any pins would. Empty when there is no
// slot (the reading itself is judged then).
TExcellonData PrvkyCteni(const TExcellonData& d) {
    TExcellonData p;
    if (d.PocetDrazek == 0) return p;
    for (std::size_t i = 0; i < d.X.size(); ++i) {
        if (d.Drazka[i] != 0 && i > 0 && std::abs(d.Drazka[i]) == std::abs(d.Drazka[i - 1])) continue;
        p.X.push_back(d.X[i]);
        p.Y.push_back(d.Y[i]);
        p.T.push_back(d.T[i]);
        p.Drazka.push_back(0);
    }
    p.Nastroje = d.Nastroje;
    return p;
}
} // namespace

namespace {
// A board's size between 5 mm and 1 m, and at least three of its largest holes across: holes read
// ten times too small crowd a "board" hardly wider than themselves (two 3.2 mm mounting holes
// 5.3 mm apart, where the file meant 53 mm).
bool RozumnyRozmer(const TExcellonData& d, double rozmerMm) {
    std::array<bool, 256> pouzit{};
    for (const std::uint8_t t : d.T)
        pouzit[t] = true;
    double nejvetsi = 0;
    for (const TExcellonNastroj& n : d.Nastroje)
        if (pouzit[std::uint8_t(n.Cislo)] && std::isfinite(n.PrumerMm))
            nejvetsi = std::max(nejvetsi, n.PrumerMm);
    return rozmerMm >= 5 && rozmerMm <= 1000 && rozmerMm >= 3 * nejvetsi;
}
} // namespace

double VerohodnostDesky(const TExcellonData& vstup, double* sirkaMm, double* vyskaMm) {
    const TExcellonData prvky = PrvkyCteni(vstup);
    const TExcellonData& d = vstup.PocetDrazek ? prvky : vstup;
    const std::size_t n = d.X.size();
    if (n == 0) return 0;
    std::int64_t minX = d.X[0], maxX = minX, minY = d.Y[0], maxY = minY;
    std::size_t naMrizce = 0;
    for (std::size_t i = 0; i < n; ++i) {
        minX = std::min<std::int64_t>(minX, d.X[i]);
        maxX = std::max<std::int64_t>(maxX, d.X[i]);
        minY = std::min<std::int64_t>(minY, d.Y[i]);
        maxY = std::max<std::int64_t>(maxY, d.Y[i]);
        // On the grid from the first hole: 1.27 mm is 127 hundredths, give or take the rounding.
        const std::int64_t dx = std::int64_t(d.X[i]) - d.X[0], dy = std::int64_t(d.Y[i]) - d.Y[0];
        auto mrizka = [](std::int64_t v, std::int64_t k) {
            const std::int64_t z = ((v % k) + k) % k;
            return z <= 1 || z >= k - 1;
        };
        if ((mrizka(dx, 127) && mrizka(dy, 127)) || (dx % 50 == 0 && dy % 50 == 0)) ++naMrizce;
    }
    const double sirka = double(maxX - minX) / 100, vyska = double(maxY - minY) / 100;
    if (sirkaMm) *sirkaMm = sirka;
    if (vyskaMm) *vyskaMm = vyska;
    const double rozmer = std::max(sirka, vyska);
    double skore = RozumnyRozmer(d, rozmer) ? 1 : 0;
    skore += double(naMrizce) / double(n);

    // Nearest hole of the same tool for up to 400 holes spread over the file (every n/400-th in the
    // order of X): pin-like when no hole of its tool is nearer than 0.4 mm and one is within 8 mm.
    // Both are asked of square cells of the tool's holes, so that holes piled on one spot or in
    // one column (a repeat without a step) cost no more than scattered ones.
    std::vector<std::size_t> poradi(n);
    for (std::size_t i = 0; i < n; ++i)
        poradi[i] = i;
    std::sort(poradi.begin(), poradi.end(),
              [&](std::size_t a, std::size_t b) { return d.X[a] != d.X[b] ? d.X[a] < d.X[b] : a < b; });
    const std::size_t vzorek = std::min<std::size_t>(n, 400);
    // Cells of 0.28 mm hold holes nearer than 0.4 mm to each other, cells of 5.65 mm holes within
    // 8 mm; either distance spans at most two cells.
    const TBunky blizke(d, 28), okoli(d, 565);
    std::size_t pinu = 0;
    for (std::size_t k = 0; k < vzorek; ++k) {
        const std::size_t i = poradi[k * n / vzorek];
        if (!blizke.Soused(i, [](double r) { return r < 0.4; }) &&
            okoli.Soused(i, [](double r) { return r <= 8; }))
            ++pinu;
    }
    skore += double(pinu) / double(vzorek);
    if (!d.Nastroje.empty()) {
        std::size_t rozumne = 0;
        for (const TExcellonNastroj& t : d.Nastroje)
            if (t.PrumerMm >= 0.1 && t.PrumerMm <= 7) ++rozumne;
        skore += 0.5 * double(rozumne) / double(d.Nastroje.size());
    }
    return skore;
}

std::vector<std::pair<int, int>> CisliceFormatu(bool palce) {
    if (palce) return {{2, 4}, {2, 5}, {2, 3}, {2, 6}, {3, 3}, {3, 4}, {1, 5}};
    return {{3, 3}, {4, 3}, {3, 2}, {4, 2}, {2, 3}, {4, 4}, {3, 4}, {2, 4}};
}

std::vector<TExcellonKandidat> KandidatiFormatu(std::string_view obsah, const TExcellonData& precteno,
                                                const TFormatZKomentaru* komentare) {
    std::vector<TExcellonKandidat> out;
    auto pridej = [&](const TExcellonFormat& f, TExcellonData d) {
        for (const TExcellonKandidat& k : out)
            if (k.Data.X == d.X && k.Data.Y == d.Y && k.Data.T == d.T) return;
        TExcellonKandidat k;
        k.Format = f;
        k.Skore = VerohodnostDesky(d, &k.SirkaMm, &k.VyskaMm);
        k.Data = std::move(d);
        out.push_back(std::move(k));
    };
    const TExcellonFormat& f0 = precteno.Format;
    const bool formatNaNicNezalezi = !precteno.BezTecky;
    // What the comments name counts only where the file itself states nothing.
    std::optional<bool> palceKomentare, uvodniKomentare;
    std::optional<std::pair<int, int>> cisliceKomentare;
    if (komentare) {
        if (!precteno.JednotkyUvedeny) palceKomentare = komentare->Palce;
        if (!precteno.NulyUvedeny && !formatNaNicNezalezi) uvodniKomentare = komentare->UvodniNuly;
        if (!precteno.CisliceUvedeny && !formatNaNicNezalezi) cisliceKomentare = komentare->Cislice;
    }
    auto souhlasi = [&](const TExcellonFormat& f) {
        return (!palceKomentare || f.Palce == *palceKomentare) &&
               (!uvodniKomentare || f.UvodniNuly == *uvodniKomentare) &&
               (!cisliceKomentare || std::pair(f.Cele, f.Desetinne) == *cisliceKomentare);
    };
    if (souhlasi(f0)) pridej(f0, precteno);
    std::vector<bool> jednotky = precteno.JednotkyUvedeny ? std::vector<bool>{f0.Palce}
                                 : palceKomentare         ? std::vector<bool>{*palceKomentare}
                                                          : std::vector<bool>{f0.Palce, !f0.Palce};
    std::vector<bool> nuly = precteno.NulyUvedeny || formatNaNicNezalezi ? std::vector<bool>{f0.UvodniNuly}
                             : uvodniKomentare                           ? std::vector<bool>{*uvodniKomentare}
                                               : std::vector<bool>{f0.UvodniNuly, !f0.UvodniNuly};
    for (bool palce : jednotky) {
        std::vector<std::pair<int, int>> cislice = CisliceFormatu(palce);
        if (precteno.CisliceUvedeny || formatNaNicNezalezi)
            cislice = {{f0.Cele, f0.Desetinne}};
        else if (cisliceKomentare)
            cislice = {*cisliceKomentare};
        for (bool uvodni : nuly)
            for (const auto& [c, d] : cislice) {
                const TExcellonFormat f{palce, uvodni, c, d};
                if (f == f0) continue;
                try {
                    pridej(f, NactiExcellon(obsah, true, &f));
                } catch (const EConvertError&) {
                    // A reading that fails is no candidate.
                }
            }
    }
    std::stable_sort(out.begin(), out.end(), [](const TExcellonKandidat& a, const TExcellonKandidat& b) {
        return a.Skore > b.Skore;
    });
    return out;
}

// The plausibility as first written, each sampled hole looking along the holes sorted by X until X
// alone is farther than 8 mm: the reference for the search by cells.
double VerohodnostDeskyDoslovne(const TExcellonData& vstup, double* sirkaMm, double* vyskaMm) {
    const TExcellonData prvky = PrvkyCteni(vstup);
    const TExcellonData& d = vstup.PocetDrazek ? prvky : vstup;
    const std::size_t n = d.X.size();
    if (n == 0) return 0;
    std::int64_t minX = d.X[0], maxX = minX, minY = d.Y[0], maxY = minY;
    std::size_t naMrizce = 0;
    for (std::size_t i = 0; i < n; ++i) {
        minX = std::min<std::int64_t>(minX, d.X[i]);
        maxX = std::max<std::int64_t>(maxX, d.X[i]);
        minY = std::min<std::int64_t>(minY, d.Y[i]);
        maxY = std::max<std::int64_t>(maxY, d.Y[i]);
        // On the grid from the first hole: 1.27 mm is 127 hundredths, give or take the rounding.
        const std::int64_t dx = std::int64_t(d.X[i]) - d.X[0], dy = std::int64_t(d.Y[i]) - d.Y[0];
        auto mrizka = [](std::int64_t v, std::int64_t k) {
            const std::int64_t z = ((v % k) + k) % k;
            return z <= 1 || z >= k - 1;
        };
        if ((mrizka(dx, 127) && mrizka(dy, 127)) || (dx % 50 == 0 && dy % 50 == 0)) ++naMrizce;
    }
    const double sirka = double(maxX - minX) / 100, vyska = double(maxY - minY) / 100;
    if (sirkaMm) *sirkaMm = sirka;
    if (vyskaMm) *vyskaMm = vyska;
    const double rozmer = std::max(sirka, vyska);
    double skore = RozumnyRozmer(d, rozmer) ? 1 : 0;
    skore += double(naMrizce) / double(n);

    // Nearest hole of the same tool for up to 400 holes spread over the file: the holes sorted by
    // X, each looks to both sides until X alone is farther than 8 mm.
    std::vector<std::size_t> poradi(n);
    for (std::size_t i = 0; i < n; ++i)
        poradi[i] = i;
    std::sort(poradi.begin(), poradi.end(),
              [&](std::size_t a, std::size_t b) { return d.X[a] != d.X[b] ? d.X[a] < d.X[b] : a < b; });
    const std::size_t vzorek = std::min<std::size_t>(n, 400);
    std::size_t pinu = 0;
    for (std::size_t k = 0; k < vzorek; ++k) {
        const std::size_t p = k * n / vzorek;
        const std::size_t i = poradi[p];
        double nejblizsi = 1e300;
        for (int smer : {-1, 1}) {
            for (std::size_t q = p;;) {
                if (smer < 0 ? q == 0 : q + 1 >= n) break;
                q = smer < 0 ? q - 1 : q + 1;
                const std::size_t j = poradi[q];
                const double dx = (double(d.X[j]) - d.X[i]) / 100;
                if (std::abs(dx) > 8) break;
                if (d.T[j] != d.T[i]) continue;
                const double dy = (double(d.Y[j]) - d.Y[i]) / 100;
                nejblizsi = std::min(nejblizsi, std::sqrt(dx * dx + dy * dy));
            }
        }
        if (nejblizsi >= 0.4 && nejblizsi <= 8) ++pinu;
    }
    skore += double(pinu) / double(vzorek);
    if (!d.Nastroje.empty()) {
        std::size_t rozumne = 0;
        for (const TExcellonNastroj& t : d.Nastroje)
            if (t.PrumerMm >= 0.1 && t.PrumerMm <= 7) ++rozumne;
        skore += 0.5 * double(rozumne) / double(d.Nastroje.size());
    }
    return skore;
}

namespace {
// The words of a comment in capitals: runs of letters and runs of digits with their points and
// colons ("2:5", "0.800000"); everything else separates them.
std::vector<std::string> SlovaKomentare(std::string_view text) {
    std::vector<std::string> slova;
    int druh = 0; // 1 letters, 2 digits
    for (char c : text) {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        const int d = c >= 'A' && c <= 'Z' ? 1 : (Cislice(c) || c == '.' || c == ':') ? 2 : 0;
        if (d == 0) {
            druh = 0;
            continue;
        }
        if (d != druh) slova.emplace_back();
        druh = d;
        slova.back() += c;
    }
    // A point or colon alone ("Units:") is punctuation, not a number.
    std::erase_if(slova, [](const std::string& w) {
        return (w[0] == '.' || w[0] == ':') && w.find_first_of("0123456789") == std::string::npos;
    });
    return slova;
}

// The units a word names: true inches (also mils, in which inch designs give their sizes), false
// millimetres. "IN" alone counts only where a units word is expected (`volne` false).
std::optional<bool> SlovoJednotek(const std::string& s, bool volne) {
    for (const char* mm : {"MM", "METRIC", "MILLIMETER", "MILLIMETERS", "MILLIMETRE", "MILLIMETRES"})
        if (s == mm) return false;
    for (const char* in : {"INCH", "INCHES", "MIL", "MILS", "THOU", "ENGLISH", "IMPERIAL"})
        if (s == in) return true;
    if (!volne && s == "IN") return true;
    return std::nullopt;
}

// "2:5", or "2.5" where `tecka` allows it: digits before and after the implied point.
std::optional<std::pair<int, int>> SablonaCislic(const std::string& s, bool tecka) {
    if (s.size() != 3 || !Cislice(s[0]) || !Cislice(s[2]) || !(s[1] == ':' || (tecka && s[1] == '.')))
        return std::nullopt;
    const int cele = s[0] - '0', desetinne = s[2] - '0';
    if (cele + desetinne == 0) return std::nullopt;
    return std::pair(cele, desetinne);
}

// One part of the format as the comments name it: a second, different naming leaves it open.
template <class T> struct TUdaj {
    std::optional<T> Hodnota;
    bool Rozpor = false;
    void Nastav(const T& v) {
        if (Hodnota && !(*Hodnota == v)) Rozpor = true;
        Hodnota = v;
    }
    std::optional<T> Vysledek() const { return Rozpor ? std::nullopt : Hodnota; }
};
} // namespace

TFormatZKomentaru FormatZKomentaru(std::string_view obsah) {
    TUdaj<bool> palce, uvodni;
    TUdaj<std::pair<int, int>> cislice;
    TFormatZKomentaru out;
    ProRadky(obsah, [&](std::string_view radek) {
        const std::size_t strednik = radek.find(';');
        // The statements that give zeros or digits: "INCH,LZ", "METRIC,TZ,000.000". Only a line
        // that starts with their letter is taken apart (the hole lines pass at once).
        const std::size_t prvni = radek.find_first_not_of(" \t");
        const char p = prvni == std::string_view::npos ? '\0' : radek[prvni];
        std::string prikaz;
        if (p == 'I' || p == 'i' || p == 'M' || p == 'm')
            for (char c : radek.substr(0, strednik)) {
                if (c == ' ' || c == '\t') continue;
                prikaz += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
            }
        if (prikaz.rfind("INCH,", 0) == 0 || prikaz.rfind("METRIC,", 0) == 0 ||
            prikaz.rfind("M71,", 0) == 0 || prikaz.rfind("M72,", 0) == 0) {
            std::string_view zbytek = std::string_view(prikaz).substr(prikaz.find(',') + 1);
            while (!zbytek.empty()) {
                const std::string_view cast = zbytek.substr(0, zbytek.find(','));
                zbytek.remove_prefix(std::min(zbytek.size(), cast.size() + 1));
                if (cast == "LZ" || cast == "TZ") out.NulyPrikazem = true;
                if (cast.find('.') != std::string_view::npos) out.CislicePrikazem = true;
            }
        }
        if (strednik == std::string_view::npos) return;
        const std::vector<std::string> s = SlovaKomentare(radek.substr(strednik + 1));
        const std::size_t n = s.size();
        auto jednotky = [&](std::size_t od) {
            for (std::size_t i = od; i < n; ++i)
                if (const auto j = SlovoJednotek(s[i], true)) {
                    palce.Nastav(*j);
                    return;
                }
        };
        // The tool table of Allegro and Protel: the units of its sizes are the file's.
        if (n > 2 && s[0] == "T" && Cislice(s[1][0]) && s[2] == "HOLESIZE") {
            jednotky(3);
            return;
        }
        for (std::size_t i = 0; i < n; ++i) {
            const std::string& w = s[i];
            if (w == "FORMAT") {
                // ";FILE_FORMAT=2:5", ";FORMAT={3:3/ absolute / metric / suppress leading zeros}".
                if (i + 1 < n)
                    if (const auto c = SablonaCislic(s[i + 1], true)) cislice.Nastav(*c);
                jednotky(i + 1);
                for (std::size_t k = i + 1; k + 1 < n; ++k)
                    if (s[k] == "KEEP" && (s[k + 1] == "ZEROS" || s[k + 1] == "ZERO")) uvodni.Nastav(true);
            } else if ((w == "UNITS" || w == "UNIT") && i + 1 < n) {
                if (const auto j = SlovoJednotek(s[i + 1], false)) palce.Nastav(*j);
            } else if (const auto c = SablonaCislic(w, false); c && i + 1 < n) {
                // A units word right after a digits template: ";2:4 INCH".
                if (const auto j = SlovoJednotek(s[i + 1], false)) {
                    palce.Nastav(*j);
                    cislice.Nastav(*c);
                }
            } else if ((w == "LEADING" || w == "TRAILING") && i + 1 < n &&
                       (s[i + 1] == "ZERO" || s[i + 1] == "ZEROS")) {
                // "suppress leading zeros", "leading zeros suppressed", "trailing zero suppression".
                auto vynechani = [](const std::string& v) {
                    for (const char* x : {"SUPPRESS", "SUPPRESSED", "SUPPRESSION", "OMIT", "OMITTED", "NO",
                                          "WITHOUT", "REMOVED", "DELETED"})
                        if (v == x) return true;
                    return false;
                };
                if ((i > 0 && vynechani(s[i - 1])) || (i + 2 < n && vynechani(s[i + 2])))
                    uvodni.Nastav(w == "TRAILING"); // leading ones left out: the trailing are written
            }
        }
    });
    out.Palce = palce.Vysledek();
    out.UvodniNuly = uvodni.Vysledek();
    out.Cislice = cislice.Vysledek();
    return out;
}

namespace {
// The weakest source among the parts of the format that the coordinates needed: a part the
// reader took as stated came from a comment when only a comment names it; a part left open came
// from the comments when they decided it, else from `otevrene` (a guess, or the user).
TPuvodFormatu PuvodCteni(const TExcellonData& d, const TFormatZKomentaru& k, bool komentareRozhodly,
                         TPuvodFormatu otevrene) {
    auto cast = [&](bool uvedeno, bool vKomentari, bool prikazem) {
        if (uvedeno) return vKomentari && !prikazem ? TPuvodFormatu::ZKomentaru : TPuvodFormatu::Uveden;
        return komentareRozhodly && vKomentari ? TPuvodFormatu::ZKomentaru : otevrene;
    };
    // The reader takes units from statements only.
    TPuvodFormatu p = cast(d.JednotkyUvedeny, k.Palce.has_value(), true);
    if (d.BezTecky) {
        p = std::max(p, cast(d.NulyUvedeny, k.UvodniNuly.has_value(), k.NulyPrikazem));
        p = std::max(p, cast(d.CisliceUvedeny, k.Cislice.has_value(), k.CislicePrikazem));
    }
    return p;
}

QString Mm2(double mm) {
    return QString::number(mm, 'f', 2);
}
} // namespace

TRozhodnutiFormatu RozhodniFormat(std::string_view obsah, const TExcellonFormat* zadany) {
    const TFormatZKomentaru komentare = FormatZKomentaru(obsah);
    TRozhodnutiFormatu r;
    if (zadany) {
        // The user's word stands for everything the file leaves open, comments or not.
        r.Data = NactiExcellon(obsah, true, zadany);
        r.Puvod = PuvodCteni(r.Data, komentare, false, TPuvodFormatu::Zadan);
        return r;
    }
    TExcellonData precteno = NactiExcellon(obsah);
    if (precteno.FormatUplny()) {
        r.Puvod = PuvodCteni(precteno, komentare, false, TPuvodFormatu::Odhadnut);
        r.Data = std::move(precteno);
        return r;
    }
    std::vector<TExcellonKandidat> kandidati = KandidatiFormatu(obsah, precteno, &komentare);
    bool podleKomentaru = true;
    if (kandidati.empty()) {
        // Comments that no reading of the file can follow count for nothing.
        podleKomentaru = false;
        kandidati = KandidatiFormatu(obsah, precteno);
    }
    r.Puvod = PuvodCteni(precteno, komentare, podleKomentaru, TPuvodFormatu::Odhadnut);
    r.Data = kandidati.front().Data;
    const QString jak = r.Puvod == TPuvodFormatu::ZKomentaru
                            ? QStringLiteral("Formát souřadnic je doplněn podle komentářů souboru.")
                            : QStringLiteral("Formát souřadnic je odhadnut jako nejvěrohodnější z %1 možných "
                                             "čtení.")
                                  .arg(kandidati.size());
    r.Data.Poznamka = r.Data.Poznamka.isEmpty() ? jak : r.Data.Poznamka + QLatin1Char('\n') + jak;
    if (r.Puvod != TPuvodFormatu::Odhadnut) return r;

    const TExcellonKandidat& nej = kandidati.front();
    const double rozmer = std::max(nej.SirkaMm, nej.VyskaMm);
    const QString deska = QStringLiteral("%1 × %2 mm").arg(Mm2(nej.SirkaMm), Mm2(nej.VyskaMm));
    if (kandidati.size() > 1 && nej.Skore - kandidati[1].Skore < kRozdilVerohodnosti)
        r.Nejistota = QStringLiteral("dvě nejvěrohodnější čtení jsou téměř stejně věrohodná (%1 a %2)")
                          .arg(nej.Skore, 0, 'f', 2)
                          .arg(kandidati[1].Skore, 0, 'f', 2);
    else if (rozmer < 5)
        r.Nejistota = QStringLiteral("nejvěrohodnější čtení dává desku menší než 5 mm (%1)").arg(deska);
    else if (rozmer > 1000)
        r.Nejistota = QStringLiteral("nejvěrohodnější čtení dává desku větší než 1 m (%1)").arg(deska);
    r.Kandidati = std::move(kandidati);
    return r;
}

TRozhodnutiFormatu RozhodniFormatSouboru(const QString& path, const TExcellonFormat* zadany) {
    QFile f(path);
    // A file that cannot be opened stops with the platform's text, as the reader gives it.
    if (!f.open(QIODevice::ReadOnly)) NactiExcellonSoubor(path);
    const QByteArray obsah = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("Soubor nelze číst, %1.").arg(PopisChybySouboru(f)));
    return RozhodniFormat(std::string_view(obsah.constData(), std::size_t(obsah.size())), zadany);
}
