// The G-code profile's INI reader on any bytes. Against the plain form of the file's structure:
// a line that is neither empty, a comment, the one "[gkod]" header nor "key = value" with a known
// key given once makes the reader refuse the file, with a message naming a line of it. What it
// accepts is a sound profile, written back to the same values; and its program for a small board
// (drill 0, two drills, a duplicate hole, a drill coming back), for every post the profile allows,
// is checked by the tests' own G-code reader: every hole once at its place to the depth, nothing
// in X/Y below the safe height, the pauses at the change position, nothing the controller lacks.
#include "OvereniGkodu.h"
#include "PostprocesoryGkodu.h"
#include "ProfilGkodu.h"
#include "Reference.h"
#include "ZapisGkodu.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <set>
#include <string>

namespace {
const char* const Klice[] = {"post",
                             "jednotky",
                             "hloubka",
                             "bezpecna_z",
                             "vyska_r",
                             "krok",
                             "posuv",
                             "rychloposuv",
                             "otacky",
                             "otacky_vrtaku",
                             "prodleva",
                             "m6",
                             "strojni_souradnice",
                             "z_vymeny",
                             "x_vymeny",
                             "y_vymeny",
                             "sonda",
                             "sonda_x",
                             "sonda_y",
                             "sonda_vyska",
                             "sonda_hloubka",
                             "sonda_posuv",
                             "konec_x",
                             "konec_y",
                             "posun_x",
                             "posun_y",
                             "komentare",
                             "po_nastrojich",
                             "mach3_g4"};

// The structure of the file the plain way: true when some line alone makes it unreadable.
bool SpatnaStavba(const QByteArray& text) {
    std::set<std::string> videne;
    bool sekce = false;
    int cislo = 0;
    for (QByteArray radek : text.split('\n')) {
        if (++cislo == 1 && radek.startsWith("\xEF\xBB\xBF")) radek.remove(0, 3);
        const QString r = QString::fromUtf8(radek).trimmed();
        if (r.isEmpty() || r.startsWith(QLatin1Char(';')) || r.startsWith(QLatin1Char('#'))) continue;
        if (r.startsWith(QLatin1Char('['))) {
            if (r != QLatin1String("[gkod]") || sekce) return true;
            sekce = true;
            continue;
        }
        const qsizetype rovno = r.indexOf(QLatin1Char('='));
        if (rovno < 0) return true;
        const std::string klic = r.left(rovno).trimmed().toLower().toStdString();
        if (std::find(std::begin(Klice), std::end(Klice), klic) == std::end(Klice)) return true;
        if (!videne.insert(klic).second) return true;
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    TProfilGkodu p;
    p.Otacky = 777; // a value the file must not lose when it is refused
    const TProfilGkodu puvodni = p;
    QString chyba;
    const bool ok = ProfilGkoduZIni(text, p, chyba);
    Over(std::size(Klice) == std::size_t(TPolozkaGkodu::Pocet), "the key list is out of date");
    if (!ok) {
        Over(p == puvodni, "a refused file changed the profile");
        Over(chyba.startsWith(QStringLiteral("Řádek ")) ||
                 chyba.startsWith(QStringLiteral("Soubor profilu G-kódu: ")),
             "a message without its line: " + chyba.toStdString());
        if (chyba.startsWith(QStringLiteral("Řádek "))) {
            const int radek = chyba.mid(6, chyba.indexOf(QLatin1Char(' '), 6) - 6).toInt();
            Over(radek >= 1 && radek <= text.count('\n') + 1, "the message names no line of the file");
        }
        return 0;
    }
    Over(!SpatnaStavba(text), "a file of a broken structure was accepted");
    Over(!ChybaProfiluGkodu(p), "an accepted profile breaks a rule");
    TProfilGkodu zpet;
    QString chyba2;
    Over(ProfilGkoduZIni(ProfilGkoduDoIni(p), zpet, chyba2),
         "the profile written back is refused: " + chyba2.toStdString());
    Over(zpet == p, "the profile written back reads differently");

    // Drill 0 first, drill 1 twice at one place, drill 2, drill 1 again.
    const std::int32_t X[] = {0, -150, 1000, 1000, 2540, 123456};
    const std::int32_t Y[] = {0, 75, -500, -500, -1270, 654321};
    const std::uint8_t T[] = {0, 0, 1, 1, 2, 1};
    const TPrumerVrtaku prumer = [](std::uint8_t t, double& mm) {
        mm = 0.8 * t;
        return t == 1 || t == 2;
    };
    for (const bool poNastrojich : {false, true}) {
        const TGkod g = TextGkodu(X, Y, T, 5, prumer, p, poNastrojich);
        for (const TSouborGkodu& s : g.Soubory)
            for (const char c : s.Text)
                Over(c == '\n' || (c >= 0x20 && c <= 0x7E), "a byte beyond printable ASCII");
        // With machine coordinates where the change lies depends on the machine; the tests'
        // machine may hold it anywhere.
        if (p.StrojniSouradnice) continue;
        if (!poNastrojich) {
            const std::string v =
                ctecka::OverGkod(g.Soubory.at(0).Text, p, X, Y, T, ctecka::Radky(5), prumer);
            Over(v.empty(), "the program is not sound: " + v);
        } else {
            for (const TSouborGkodu& s : g.Soubory) {
                std::vector<int> radky;
                for (int i = 1; i <= 5; ++i)
                    if (T[i] == s.Vrtak) radky.push_back(i);
                const std::string v = ctecka::OverGkod(s.Text, p, X, Y, T, radky, prumer);
                Over(v.empty(), "a tool's program is not sound: " + v);
            }
        }
    }
    return 0;
}
