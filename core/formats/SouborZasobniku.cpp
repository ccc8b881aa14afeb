#include "SouborZasobniku.h"

#include "ChybySouboru.h"

#include "Editace.h"
#include "ZapisDat.h"

#include <QFile>
#include <QFileInfo>

#include <charconv>
#include <cmath>

namespace {
bool Mezera(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Orizni(std::string_view s) {
    while (!s.empty() && (Mezera(s.front()) || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (Mezera(s.back()) || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// The next field up to white space; the view moves past it.
std::string_view DalsiPole(std::string_view& s) {
    s = Orizni(s);
    std::size_t k = 0;
    while (k < s.size() && !Mezera(s[k]))
        ++k;
    const std::string_view pole = s.substr(0, k);
    s.remove_prefix(k);
    s = Orizni(s);
    return pole;
}

// A slot is a whole number, possibly written as a tool ("T5", "T05").
bool VypadaJakoPozice(std::string_view s) {
    if (!s.empty() && (s.front() == 'T' || s.front() == 't')) s.remove_prefix(1);
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

QString Text(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Files larger than this are not racks: reading one would only make a useless error later.
constexpr qint64 MaxVelikostSouboru = qint64(4) << 20;
} // namespace

QString RozeberBit(std::string_view prumer, std::string_view pozice, const QString& poznamka,
                   TBitZasobniku& bit) {
    prumer = Orizni(prumer);
    pozice = Orizni(pozice);
    const double mm = TextNaCislo(prumer);
    if (prumer.empty()) return QStringLiteral("chybí průměr vrtáku.");
    if (!(mm > 0) || !std::isfinite(mm))
        return QStringLiteral("průměr vrtáku „%1“ není kladné číslo v milimetrech.").arg(Text(prumer));
    if (mm > MaxPrumerBituMm)
        return QStringLiteral("průměr vrtáku %1 mm je větší než %2 mm.")
            .arg(Text(prumer))
            .arg(MaxPrumerBituMm, 0, 'f', 0);
    int slot = -1;
    if (!pozice.empty()) {
        if (!VypadaJakoPozice(pozice))
            return QStringLiteral("pozice vrtáku „%1“ není celé číslo.").arg(Text(pozice));
        std::string_view cislice = pozice;
        if (cislice.front() == 'T' || cislice.front() == 't') cislice.remove_prefix(1);
        long long v = 0;
        for (char c : cislice) {
            v = v * 10 + (c - '0');
            if (v > MaxPoziceZasobniku) break;
        }
        if (v < 1 || v > MaxPoziceZasobniku)
            return QStringLiteral("pozice vrtáku %1 je mimo rozsah 1 až %2.")
                .arg(Text(pozice))
                .arg(MaxPoziceZasobniku);
        slot = int(v);
    }
    bit.PrumerMm = mm;
    bit.Pozice = slot;
    bit.Poznamka = poznamka.trimmed();
    return {};
}

QString KontrolaZasobniku(const TZasobnik& zasobnik) {
    std::vector<int> prvni(MaxPoziceZasobniku + 1, -1);
    for (std::size_t i = 0; i < zasobnik.size(); ++i) {
        const int p = zasobnik[i].Pozice;
        if (p < 1 || p > MaxPoziceZasobniku) continue;
        int& k = prvni[std::size_t(p)];
        if (k >= 0)
            return QStringLiteral("Řádek %1: pozice %2 už patří vrtáku %3 mm z řádku %4.")
                .arg(i + 1)
                .arg(p)
                .arg(QString::fromStdString(PrumerBituText(zasobnik[std::size_t(k)].PrumerMm)))
                .arg(k + 1);
        k = int(i);
    }
    return {};
}

QString RozeberZasobnik(std::string_view text, TZasobnik& zasobnik) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    TZasobnik novy;
    std::vector<int> radky; // the file's line of each bit, for the message about slots
    int cislo = 0;
    while (!text.empty() || cislo == 0) {
        ++cislo;
        std::size_t konec = text.find_first_of("\r\n");
        std::string_view radek = text.substr(0, konec);
        if (konec == std::string_view::npos) {
            text = {};
        } else {
            // CR LF, LF and a lone CR each end one line.
            const std::size_t dalsi =
                text[konec] == '\r' && konec + 1 < text.size() && text[konec + 1] == '\n' ? konec + 2
                                                                                          : konec + 1;
            text.remove_prefix(dalsi);
        }
        radek = Orizni(radek);
        if (radek.empty() || radek.front() == '#' || radek.front() == ';') {
            if (text.empty()) break;
            continue;
        }
        std::string_view zbytek = radek;
        const std::string_view prumer = DalsiPole(zbytek);
        std::string_view pozice;
        if (!zbytek.empty() && VypadaJakoPozice(zbytek.substr(0, zbytek.find_first_of(" \t")))) {
            pozice = DalsiPole(zbytek);
        }
        // The comment: the rest of the line, without the "#" or ";" that may set it off.
        if (!zbytek.empty() && (zbytek.front() == '#' || zbytek.front() == ';')) zbytek.remove_prefix(1);
        TBitZasobniku bit;
        const QString chyba = RozeberBit(prumer, pozice, Text(Orizni(zbytek)), bit);
        if (!chyba.isEmpty()) return QStringLiteral("Řádek %1: %2").arg(cislo).arg(chyba);
        novy.push_back(std::move(bit));
        radky.push_back(cislo);
        if (text.empty()) break;
    }
    // Two bits in one slot: named by their lines in the file.
    std::vector<int> prvni(MaxPoziceZasobniku + 1, -1);
    for (std::size_t i = 0; i < novy.size(); ++i) {
        const int p = novy[i].Pozice;
        if (p < 0) continue;
        int& k = prvni[std::size_t(p)];
        if (k >= 0)
            return QStringLiteral("Řádek %1: pozice %2 už patří vrtáku %3 mm z řádku %4.")
                .arg(radky[i])
                .arg(p)
                .arg(QString::fromStdString(PrumerBituText(novy[std::size_t(k)].PrumerMm)))
                .arg(radky[std::size_t(k)]);
        k = int(i);
    }
    zasobnik = std::move(novy);
    return {};
}

std::string PrumerBituText(double mm) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, mm);
    return std::string(buf, r.ptr);
}

std::string TextZasobniku(const TZasobnik& zasobnik) {
    std::string out = "# Zásobník vrtáků: průměr v mm, pozice, poznámka\r\n";
    for (const TBitZasobniku& b : zasobnik) {
        out += PrumerBituText(b.PrumerMm);
        if (b.Pozice >= 0) {
            out += ' ';
            out += std::to_string(b.Pozice);
        }
        QString poznamka = b.Poznamka;
        poznamka.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        poznamka = poznamka.trimmed();
        if (!poznamka.isEmpty()) {
            out += " # ";
            out += poznamka.toStdString();
        }
        out += "\r\n";
    }
    return out;
}

QString NactiZasobnik(const QString& path, TZasobnik& zasobnik) {
    const QString jmeno = QFileInfo(path).fileName();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("Soubor zásobníku vrtáků „%1“ nelze otevřít: %2").arg(jmeno, PopisChybySouboru(f));
    if (f.size() > MaxVelikostSouboru)
        return QStringLiteral("Soubor „%1“ není zásobník vrtáků: je příliš velký.").arg(jmeno);
    const QByteArray data = f.read(MaxVelikostSouboru + 1);
    if (f.error() != QFileDevice::NoError)
        return QStringLiteral("Soubor zásobníku vrtáků „%1“ nelze přečíst: %2").arg(jmeno, PopisChybySouboru(f));
    if (data.size() > MaxVelikostSouboru)
        return QStringLiteral("Soubor „%1“ není zásobník vrtáků: je příliš velký.").arg(jmeno);
    const QString chyba =
        RozeberZasobnik(std::string_view(data.constData(), std::size_t(data.size())), zasobnik);
    if (!chyba.isEmpty())
        return QStringLiteral("Soubor zásobníku vrtáků „%1“ nelze načíst.\n%2").arg(jmeno, chyba);
    return {};
}

QString UlozZasobnik(const QString& path, const TZasobnik& zasobnik) {
    return ZapisSouborBezpecne(path, TextZasobniku(zasobnik));
}
