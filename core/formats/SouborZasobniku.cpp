#include "SouborZasobniku.h"

#include "ChybySouboru.h"

#include "Editace.h"
#include "ZamekSouboru.h"
#include "ZapisDat.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringDecoder>

#include <algorithm>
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

// UTF-8 as it stands: a U+FEFF at the start of a field or comment is a character like any other
// (only the file's own mark is dropped, by the reader), so a comment reads back as it was written.
QString Text(std::string_view s) {
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8(QByteArrayView(s.data(), qsizetype(s.size())));
}

char Mala(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
// A field's name, in any case.
bool Jmeno(std::string_view s, std::string_view jmeno) {
    if (s.size() != jmeno.size()) return false;
    for (std::size_t k = 0; k < s.size(); ++k)
        if (Mala(s[k]) != jmeno[k]) return false;
    return true;
}
bool ZacinaJmenem(std::string_view s, std::string_view jmeno) {
    return s.size() >= jmeno.size() && Jmeno(s.substr(0, jmeno.size()), jmeno);
}

// A comment without "#" or ";" begins with a letter: "1.5" or "+2" after a diameter is a typing
// error, not a remark.
bool ZacinaPismenem(std::string_view s) {
    const QList<uint> znaky = Text(s).toUcs4();
    return !znaky.isEmpty() && QChar::isLetter(char32_t(znaky.first()));
}

// Files larger than this are not racks: reading one would only make a useless error later.
constexpr qint64 MaxVelikostSouboru = qint64(4) << 20;
} // namespace

QString RozeberZasahy(std::string_view text, bool limit, std::int64_t& hodnota) {
    const QString co = limit ? QStringLiteral("limit zásahů") : QStringLiteral("počet zásahů");
    if (text.empty())
        return QStringLiteral("v poli %1= chybí %2.")
            .arg(limit ? QStringLiteral("limit") : QStringLiteral("hits"), co);
    for (char c : text)
        if (c < '0' || c > '9')
            return QStringLiteral("%1 „%2“ není celé %3 číslo.")
                .arg(co, Text(text), limit ? QStringLiteral("kladné") : QStringLiteral("nezáporné"));
    std::int64_t v = 0;
    for (char c : text) {
        v = v * 10 + (c - '0');
        if (v > MaxZasahuBitu)
            return QStringLiteral("%1 %2 je větší než %3.").arg(co, Text(text)).arg(MaxZasahuBitu);
    }
    if (limit && v == 0) return QStringLiteral("limit zásahů nesmí být 0.");
    hodnota = v;
    return {};
}

bool JeIdentitaPrace(std::string_view text) {
    if (text.size() != 16) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

QString RozeberBit(std::string_view prumer, std::string_view pozice, const QString& poznamka,
                   TBitZasobniku& bit, std::string_view zasahu, std::string_view limit) {
    prumer = Orizni(prumer);
    pozice = Orizni(pozice);
    zasahu = Orizni(zasahu);
    limit = Orizni(limit);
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
    std::int64_t zasahuBitu = 0, limitBitu = 0;
    if (!zasahu.empty()) {
        const QString chyba = RozeberZasahy(zasahu, false, zasahuBitu);
        if (!chyba.isEmpty()) return chyba;
    }
    if (!limit.empty()) {
        const QString chyba = RozeberZasahy(limit, true, limitBitu);
        if (!chyba.isEmpty()) return chyba;
    }
    bit.PrumerMm = mm;
    bit.Pozice = slot;
    // One line of the file: a comment never breaks it, so the rack reads back as it was.
    QString text = poznamka;
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    bit.Poznamka = text.trimmed();
    bit.Zasahu = zasahuBitu;
    bit.Limit = limitBitu;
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

QString RozeberZasobnik(std::string_view text, TZasobnik& zasobnik, TZapsanePrace* prace) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    TZasobnik novy;
    TZapsanePrace nove;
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
        auto chybaRadku = [cislo](const QString& chyba) {
            return QStringLiteral("Řádek %1: %2").arg(cislo).arg(chyba);
        };
        // A logged job: its identity, then at most a comment.
        if (ZacinaJmenem(prumer, "job=")) {
            std::string id(prumer.substr(4));
            for (char& c : id)
                c = Mala(c);
            if (!JeIdentitaPrace(id))
                return chybaRadku(QStringLiteral("záznam vyvrtané práce „%1“ nemá za job= 16 šestnáctkových "
                                                 "číslic.")
                                      .arg(Text(prumer)));
            if (!zbytek.empty() && zbytek.front() != '#' && zbytek.front() != ';')
                return chybaRadku(QStringLiteral("za záznamem vyvrtané práce stojí „%1“; poznámku uvozuje # "
                                                 "nebo ;.")
                                      .arg(Text(zbytek)));
            if (std::find(nove.begin(), nove.end(), id) == nove.end()) nove.push_back(std::move(id));
            if (text.empty()) break;
            continue;
        }
        // The diameter first: a line that does not begin with one is named for it.
        TBitZasobniku bit;
        if (const QString chyba = RozeberBit(prumer, {}, QString(), bit); !chyba.isEmpty())
            return chybaRadku(chyba);
        // After the diameter, in any order: the slot, hits=, limit=; then the comment.
        std::string_view pozice, zasahu, limit;
        bool maZasahy = false, maLimit = false;
        QString poznamka;
        while (!zbytek.empty()) {
            if (zbytek.front() == '#' || zbytek.front() == ';') {
                zbytek.remove_prefix(1);
                poznamka = Text(Orizni(zbytek));
                break;
            }
            const std::string_view slovo = zbytek.substr(0, zbytek.find_first_of(" \t"));
            const std::size_t rovnase = slovo.find('=');
            if (rovnase != std::string_view::npos) {
                const std::string_view jmeno = slovo.substr(0, rovnase), hodnota = slovo.substr(rovnase + 1);
                const bool jeLimit = Jmeno(jmeno, "limit");
                if (!jeLimit && !Jmeno(jmeno, "hits"))
                    return chybaRadku(
                        QStringLiteral("neznámé pole „%1“ (vrták zásobníku má jen pole hits= a limit=).")
                            .arg(Text(slovo)));
                bool& ma = jeLimit ? maLimit : maZasahy;
                if (ma)
                    return chybaRadku(QStringLiteral("pole %1= je na řádku dvakrát.")
                                          .arg(jeLimit ? QStringLiteral("limit") : QStringLiteral("hits")));
                ma = true;
                std::int64_t v = 0;
                const QString chyba = RozeberZasahy(hodnota, jeLimit, v);
                if (!chyba.isEmpty()) return chybaRadku(chyba);
                (jeLimit ? limit : zasahu) = hodnota;
                DalsiPole(zbytek);
                continue;
            }
            if (VypadaJakoPozice(slovo)) {
                if (!pozice.empty())
                    return chybaRadku(QStringLiteral("druhá pozice vrtáku „%1“ (pozice už je %2).")
                                          .arg(Text(slovo), Text(pozice)));
                pozice = DalsiPole(zbytek);
                continue;
            }
            // A comment without "#" begins with a letter and holds no field: "0.8 1.5" is a slot
            // mistyped, "karbid hits=5" a field that would be lost in the comment.
            if (!ZacinaPismenem(slovo))
                return chybaRadku(
                    QStringLiteral("„%1“ za průměrem vrtáku není pozice, pole hits= nebo limit= ani "
                                   "poznámka; poznámku uvozuje # nebo ;.")
                        .arg(Text(slovo)));
            std::string_view slova = zbytek;
            while (!slova.empty()) {
                const std::string_view s2 = DalsiPole(slova);
                if (ZacinaJmenem(s2, "hits=") || ZacinaJmenem(s2, "limit="))
                    return chybaRadku(
                        QStringLiteral("pole „%1“ stojí v poznámce; pole patří před ni.").arg(Text(s2)));
            }
            poznamka = Text(zbytek);
            break;
        }
        const QString chyba = RozeberBit(prumer, pozice, poznamka, bit, zasahu, limit);
        if (!chyba.isEmpty()) return chybaRadku(chyba);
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
    if (prace) *prace = std::move(nove);
    return {};
}

std::string PrumerBituText(double mm) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, mm);
    return std::string(buf, r.ptr);
}

namespace {
// One bit's line, without its end.
std::string RadekBitu(const TBitZasobniku& b) {
    std::string out = PrumerBituText(b.PrumerMm);
    if (b.Pozice >= 0) {
        out += ' ';
        out += std::to_string(b.Pozice);
    }
    if (b.Zasahu > 0) out += " hits=" + std::to_string(std::min(b.Zasahu, MaxZasahuBitu));
    if (b.Limit > 0) out += " limit=" + std::to_string(std::min(b.Limit, MaxZasahuBitu));
    QString poznamka = b.Poznamka;
    poznamka.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    poznamka = poznamka.trimmed();
    if (!poznamka.isEmpty()) {
        out += " # ";
        out += poznamka.toStdString();
    }
    return out;
}

// The comment of a bit's line as its bytes stand in the file (the line reads), without its "#" or
// ";": rewriting the line keeps them even where they are no UTF-8.
std::string_view SurovaPoznamka(std::string_view radek) {
    std::string_view zbytek = radek;
    DalsiPole(zbytek); // the diameter
    while (!zbytek.empty()) {
        if (zbytek.front() == '#' || zbytek.front() == ';') return Orizni(zbytek.substr(1));
        const std::string_view slovo = zbytek.substr(0, zbytek.find_first_of(" \t"));
        if (slovo.find('=') == std::string_view::npos && !VypadaJakoPozice(slovo)) return Orizni(zbytek);
        DalsiPole(zbytek);
    }
    return {};
}

// The jobs last, after a comment saying what they are.
constexpr std::string_view kNadpisPraci = "# Zapsané vyvrtané práce";
std::string RadkyPraci(const TZapsanePrace& prace) {
    std::string out;
    if (!prace.empty()) out += std::string(kNadpisPraci) + "\r\n";
    for (const std::string& id : prace)
        if (JeIdentitaPrace(id)) out += "job=" + id + "\r\n";
    return out;
}
} // namespace

std::string TextZasobniku(const TZasobnik& zasobnik, const TZapsanePrace& prace) {
    std::string out =
        "# Zásobník vrtáků: průměr v mm, pozice, hits=zásahy, limit=limit zásahů, # poznámka\r\n";
    for (const TBitZasobniku& b : zasobnik)
        out += RadekBitu(b) + "\r\n";
    return out + RadkyPraci(prace);
}

std::string PrepisTextZasobniku(std::string_view puvodni, const TZasobnik& zasobnik,
                                const TZapsanePrace& prace) {
    TZasobnik cteny;
    if (!RozeberZasobnik(puvodni, cteny).isEmpty() || cteny.size() != zasobnik.size())
        return TextZasobniku(zasobnik, prace);
    std::string out;
    if (puvodni.substr(0, 3) == "\xEF\xBB\xBF") {
        out += "\xEF\xBB\xBF";
        puvodni.remove_prefix(3);
    }
    std::size_t bit = 0;
    std::string_view konecPosledniho = "\r\n";
    while (!puvodni.empty()) {
        const std::size_t konec = puvodni.find_first_of("\r\n");
        const std::string_view radek = puvodni.substr(0, konec);
        std::string_view ukonceni;
        if (konec == std::string_view::npos) {
            puvodni = {};
        } else {
            const std::size_t delka =
                puvodni[konec] == '\r' && konec + 1 < puvodni.size() && puvodni[konec + 1] == '\n' ? 2 : 1;
            ukonceni = puvodni.substr(konec, delka);
            konecPosledniho = ukonceni;
            puvodni.remove_prefix(konec + delka);
        }
        const std::string_view t = Orizni(radek);
        // The jobs' heading goes with them, after everything.
        if (t == kNadpisPraci) continue;
        if (t.empty() || t.front() == '#' || t.front() == ';') {
            out += std::string(radek) + std::string(ukonceni);
            continue;
        }
        std::string_view zbytek = t;
        if (ZacinaJmenem(DalsiPole(zbytek), "job=")) continue; // written again after everything
        const TBitZasobniku& b = zasobnik[bit];
        if (!b.Poznamka.isEmpty() && b.Poznamka == cteny[bit].Poznamka) {
            TBitZasobniku bezPoznamky = b;
            bezPoznamky.Poznamka.clear();
            out += RadekBitu(bezPoznamky) + " # " + std::string(SurovaPoznamka(t));
        } else {
            out += RadekBitu(b);
        }
        ++bit;
        out += std::string(ukonceni.empty() ? konecPosledniho : ukonceni);
    }
    if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += konecPosledniho;
    std::string prace_ = RadkyPraci(prace);
    if (konecPosledniho != "\r\n") {
        std::string jinak;
        for (std::size_t k = 0; k < prace_.size(); ++k)
            if (prace_.compare(k, 2, "\r\n") == 0) {
                jinak += konecPosledniho;
                ++k;
            } else {
                jinak += prace_[k];
            }
        prace_ = std::move(jinak);
    }
    return out + prace_;
}

QString NactiZasobnik(const QString& path, TZasobnik& zasobnik, TZapsanePrace* prace, QByteArray* obsah) {
    const QString jmeno = QFileInfo(path).fileName();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("Soubor zásobníku vrtáků „%1“ nelze otevřít: %2")
            .arg(jmeno, PopisChybySouboru(f));
    if (f.size() > MaxVelikostSouboru)
        return QStringLiteral("Soubor „%1“ není zásobník vrtáků: je příliš velký.").arg(jmeno);
    const QByteArray data = f.read(MaxVelikostSouboru + 1);
    if (f.error() != QFileDevice::NoError)
        return QStringLiteral("Soubor zásobníku vrtáků „%1“ nelze přečíst: %2")
            .arg(jmeno, PopisChybySouboru(f));
    if (data.size() > MaxVelikostSouboru)
        return QStringLiteral("Soubor „%1“ není zásobník vrtáků: je příliš velký.").arg(jmeno);
    const QString chyba =
        RozeberZasobnik(std::string_view(data.constData(), std::size_t(data.size())), zasobnik, prace);
    if (!chyba.isEmpty())
        return QStringLiteral("Soubor zásobníku vrtáků „%1“ nelze načíst.\n%2").arg(jmeno, chyba);
    if (obsah) *obsah = data;
    return {};
}

QString UlozZasobnik(const QString& path, const TZasobnik& zasobnik, const TZapsanePrace& prace) {
    // Under the rack's lock, as rack-log writes it; its counts cannot be rebuilt, so the folder is
    // synced too.
    const TZamekSouboru zamek(path);
    if (!zamek.Chyba().isEmpty()) return zamek.Chyba();
    TVolbyZapisu volby;
    volby.SynchronizovatSlozku = true;
    return ZapisSouborBezpecne(path, TextZasobniku(zasobnik, prace), volby);
}
