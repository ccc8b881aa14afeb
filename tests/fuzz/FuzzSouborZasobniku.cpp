// The rack file's reader on a text of any bytes, against a reading of the format's rules word by
// word: the same lines taken or refused (an error names the line the rules find first at fault),
// the same bits with their slots, hit counts, hit limits and comments, the same logged jobs; what
// it reads is written and read back unchanged, and rewritten into its own text with other counts it
// reads back with those counts.
#include "Reference.h"
#include "SouborZasobniku.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {
struct NaivniBit {
    double prumer = 0;
    int pozice = -1;
    QString poznamka;
    long long zasahu = 0, limit = 0;
};
struct NaivniVysledek {
    int chybnyRadek = 0;  // 0: read
    bool nejisty = false; // a diameter beyond a double's range: either reading is right
    std::vector<NaivniBit> bity;
    std::vector<std::string> prace;
};

// UTF-8 as it stands, a U+FEFF at its start a character too.
QString Utf8(const std::string& s) {
    QStringDecoder d(QStringDecoder::Utf8,
                     QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return d(QByteArrayView(s.data(), qsizetype(s.size())));
}

bool Mezera(char c) {
    return c == ' ' || c == '\t';
}
std::vector<std::string> Slova(const std::string& radek) {
    std::vector<std::string> out;
    std::string slovo;
    for (char c : radek) {
        if (Mezera(c)) {
            if (!slovo.empty()) out.push_back(slovo);
            slovo.clear();
        } else {
            slovo += c;
        }
    }
    if (!slovo.empty()) out.push_back(slovo);
    return out;
}
std::string Male(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}
bool Cislice(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
// A whole number of at most nine digits' worth (999999999), leading zeros allowed.
std::optional<long long> Cislo(const std::string& s) {
    if (!Cislice(s)) return std::nullopt;
    long long v = 0;
    for (char c : s) {
        v = v * 10 + (c - '0');
        if (v > 999999999) return std::nullopt;
    }
    return v;
}
// The text between the first and the last character that is neither a space nor a tab.
std::string Orizni(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && Mezera(s[a]))
        ++a;
    while (b > a && Mezera(s[b - 1]))
        --b;
    return s.substr(a, b - a);
}

// Where word k (from 0) of a line begins.
std::size_t ZacatekSlova(const std::string& radek, std::size_t k) {
    std::size_t j = 0;
    for (std::size_t w = 0;; ++w) {
        while (j < radek.size() && Mezera(radek[j]))
            ++j;
        if (w == k || j >= radek.size()) return j;
        while (j < radek.size() && !Mezera(radek[j]))
            ++j;
    }
}

NaivniVysledek NaivniZasobnik(std::string_view data) {
    NaivniVysledek v;
    if (data.substr(0, 3) == "\xEF\xBB\xBF") data.remove_prefix(3);
    const std::vector<std::string> radky = NaivniRadky(data);
    std::vector<int> radekBitu;
    for (std::size_t i = 0; i < radky.size(); ++i) {
        const int cislo = int(i) + 1;
        const std::string radek = Orizni(radky[i]);
        if (radek.empty() || radek[0] == '#' || radek[0] == ';') continue;
        const std::vector<std::string> slova = Slova(radek);
        auto chyba = [&] {
            v.chybnyRadek = cislo;
            return v;
        };
        if (Male(slova[0]).rfind("job=", 0) == 0) {
            const std::string id = Male(slova[0].substr(4));
            if (id.size() != 16 || !std::all_of(id.begin(), id.end(), [](char c) {
                    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                }))
                return chyba();
            if (slova.size() > 1 && slova[1][0] != '#' && slova[1][0] != ';') return chyba();
            if (std::find(v.prace.begin(), v.prace.end(), id) == v.prace.end()) v.prace.push_back(id);
            continue;
        }
        NaivniBit bit;
        bool mimo = false;
        bit.prumer = NaivniTextNaCislo(slova[0], mimo);
        if (mimo) v.nejisty = true;
        if (!(bit.prumer > 0 && bit.prumer <= 100)) return chyba();
        std::string pozice;
        bool maZasahy = false, maLimit = false;
        for (std::size_t k = 1; k < slova.size(); ++k) {
            const std::string& s = slova[k];
            if (s[0] == '#' || s[0] == ';') {
                // The comment: the rest of the line after the mark.
                bit.poznamka = Utf8(Orizni(radek.substr(ZacatekSlova(radek, k) + 1))).trimmed();
                break;
            }
            const std::size_t rovnase = s.find('=');
            if (rovnase != std::string::npos) {
                const std::string jmeno = Male(s.substr(0, rovnase)), hodnota = s.substr(rovnase + 1);
                if (jmeno != "hits" && jmeno != "limit") return chyba();
                bool& ma = jmeno == "hits" ? maZasahy : maLimit;
                if (ma) return chyba();
                ma = true;
                const std::optional<long long> c = Cislo(hodnota);
                if (!c || (jmeno == "limit" && *c == 0)) return chyba();
                (jmeno == "hits" ? bit.zasahu : bit.limit) = *c;
                continue;
            }
            const std::string cislice = (s[0] == 'T' || s[0] == 't') ? s.substr(1) : s;
            if (Cislice(cislice)) {
                if (!pozice.empty()) return chyba();
                pozice = s;
                continue;
            }
            // A comment without its mark: a letter first, no field in it.
            const QList<uint> znaky = Utf8(s).toUcs4();
            if (znaky.isEmpty() || !QChar::isLetter(char32_t(znaky.first()))) return chyba();
            for (std::size_t j = k; j < slova.size(); ++j)
                if (Male(slova[j]).rfind("hits=", 0) == 0 || Male(slova[j]).rfind("limit=", 0) == 0)
                    return chyba();
            bit.poznamka = Utf8(radek.substr(ZacatekSlova(radek, k))).trimmed();
            break;
        }
        if (!pozice.empty()) {
            std::string cislice = (pozice[0] == 'T' || pozice[0] == 't') ? pozice.substr(1) : pozice;
            const std::size_t prvni = cislice.find_first_not_of('0');
            cislice = prvni == std::string::npos ? "0" : cislice.substr(prvni);
            if (cislice.size() > 3 || std::stoi(cislice) < 1 || std::stoi(cislice) > 255) return chyba();
            bit.pozice = std::stoi(cislice);
        }
        v.bity.push_back(bit);
        radekBitu.push_back(cislo);
    }
    // No two bits in one slot: the later one's line is at fault.
    for (std::size_t i = 0; i < v.bity.size(); ++i)
        for (std::size_t k = 0; k < i; ++k)
            if (v.bity[i].pozice >= 0 && v.bity[i].pozice == v.bity[k].pozice) {
                v.chybnyRadek = radekBitu[i];
                return v;
            }
    return v;
}

bool Stejne(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TZasobnik puvodni{{0.5, 7, QStringLiteral("původní"), 3, 4}};
    const TZapsanePrace puvodniPrace{"0123456789abcdef"};
    TZasobnik z = puvodni;
    TZapsanePrace prace = puvodniPrace;
    const QString chyba = RozeberZasobnik(text, z, &prace);
    const NaivniVysledek n = NaivniZasobnik(text);
    if (!n.nejisty) {
        if (n.chybnyRadek != 0) {
            Over(chyba.startsWith(QStringLiteral("Řádek %1: ").arg(n.chybnyRadek)),
                 "line " + std::to_string(n.chybnyRadek) + " should be refused, got: " + chyba.toStdString());
        } else {
            Over(chyba.isEmpty(), "refused: " + chyba.toStdString());
            Over(z.size() == n.bity.size(), "bit count differs");
            for (std::size_t i = 0; i < z.size(); ++i) {
                Over(Stejne(z[i].PrumerMm, n.bity[i].prumer),
                     "diameter of bit " + std::to_string(i) + " differs");
                Over(z[i].Pozice == n.bity[i].pozice, "slot of bit " + std::to_string(i) + " differs");
                Over(z[i].Zasahu == n.bity[i].zasahu, "hits of bit " + std::to_string(i) + " differ");
                Over(z[i].Limit == n.bity[i].limit, "limit of bit " + std::to_string(i) + " differs");
                Over(z[i].Poznamka == n.bity[i].poznamka,
                     "comment of bit " + std::to_string(i) + " differs: '" + z[i].Poznamka.toStdString() +
                         "' against '" + n.bity[i].poznamka.toStdString() + "'");
            }
            Over(prace == n.prace, "logged jobs differ");
        }
    }
    if (!chyba.isEmpty()) {
        Over(chyba.startsWith(QStringLiteral("Řádek ")), "an error that names no line");
        Over(z == puvodni && prace == puvodniPrace, "a refused text changed the rack");
        return 0;
    }
    // Written and read back: the same rack.
    TZasobnik zpet;
    TZapsanePrace pracePo;
    const QString chybaZpet = RozeberZasobnik(TextZasobniku(z, prace), zpet, &pracePo);
    Over(chybaZpet.isEmpty(), "the written rack does not read: " + chybaZpet.toStdString());
    Over(zpet == z && pracePo == prace, "the written rack reads otherwise");
    // Rewritten into its own text with other counts and limits, and one more job.
    for (std::size_t i = 0; i < z.size(); ++i) {
        z[i].Zasahu = std::int64_t((i * 7919) % 1000);
        z[i].Limit = std::int64_t(i % 3);
    }
    prace.push_back("fedcba9876543210");
    const std::string prepis = PrepisTextZasobniku(text, z, prace);
    TZapsanePrace ocekavanePrace;
    for (const std::string& id : prace)
        if (std::find(ocekavanePrace.begin(), ocekavanePrace.end(), id) == ocekavanePrace.end())
            ocekavanePrace.push_back(id);
    const QString chybaPrepisu = RozeberZasobnik(prepis, zpet, &pracePo);
    Over(chybaPrepisu.isEmpty(), "the rewritten rack does not read: " + chybaPrepisu.toStdString());
    Over(zpet == z, "the rewritten rack's bits differ");
    Over(pracePo == ocekavanePrace, "the rewritten rack's jobs differ");
    return 0;
}
