/*
 * Simulates a drilling program on one of four controllers and records its holes, tool changes,
 * probings, time and faults. Precti feeds the lines in order to a TStroj, whose Radek strips
 * comments and splits the rest into words, and Proved then carries them out in a fixed order.
 * Movement ends up in Pohyb, into which canned cycles are also unrolled, so both pass the same
 * checks of height, spindle, dwell and feed. Positions, units and modes persist between lines,
 * which makes the order of lines essential. Faults are collected as text instead of stopping the
 * reading, though some of them drop the rest of their line.
 */
#include "CteckaGkodu.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

namespace ctecka {
namespace {

constexpr double Eps = 0.002;       // mm: an inch program rounds to 0.0001 in = 0.00254 mm
constexpr double OdstupG83 = 0.254; // mm: 0.010 inch, LinuxCNC's G83 clearance

// A G or M code as ten times its number: G38.2 is 382.
int Kod(double v) {
    // Rounding rather than truncating keeps a product that lands just under a whole number from
    // becoming the next lower code. Finer decimals merge: 38.24 also gives 382.
    return int(std::lround(v * 10));
}

// What each controller knows, from its documentation.
struct TPravidla {
    bool Zavorky = true;                       // comments in parentheses
    bool Strednik = true;                      // comments after ";"
    std::set<int> G, M;                        // codes x 10
    // Keys are codes x 10, like the sets above. Proved looks here before it looks in G and M, so
    // the specific reason is reported instead of the general "unknown code" message.
    std::map<int, std::string> ZakazG, ZakazM; // known traps, with the reason
    std::string Pismena;                       // the words it takes
    bool N = true;
    bool Jednotky = true; // G20/G21 (else millimetres only)
    bool MusiG94 = true;  // feed mode must be stated
    bool Cykly = false;
    bool KonecM = true; // a program ends with M2/M30
    bool G0SPosuvem = false;
    bool ModalniPohyb = true; // axis words alone move in the last G0/G1
    bool T = true;
    std::size_t MaxRadek = 256;
    // How G4 is read: P in seconds, P in milliseconds, or S in seconds with P in milliseconds as
    // the fallback.
    enum { PSekundy, PMilisekundy, SneboP } Prodleva = PSekundy;
};

std::set<int> Kody(std::initializer_list<double> k) {
    std::set<int> s;
    for (double v : k)
        s.insert(Kod(v));
    return s;
}

// Each case states just what differs from the defaults in TPravidla; LinuxCNC, for instance, keeps
// the 256-character line limit. In the trap tables 810 is G81 and 60 is M6, while the lists given
// to Kody hold plain code numbers.
TPravidla Pravidla(const TNastaveni& n) {
    TPravidla p;
    switch (n.Rizeni) {
    case TRizeni::Grbl:
        // grbl 1.1 gcode.c: the codes it parses; anything else is error:20.
        p.G = Kody({0,  1,    2,  3,  4,  10, 17, 18, 19, 20, 21, 28, 28.1, 30, 30.1, 38.2, 38.3, 38.4, 38.5,
                    40, 43.1, 49, 53, 54, 55, 56, 57, 58, 59, 61, 80, 90,   91, 91.1, 92,   92.1, 93,   94});
        p.M = Kody({0, 1, 2, 3, 4, 5, 7, 8, 9, 30});
        p.ZakazG = {{810, "GRBL nezná pevné cykly (error:20)"},
                    {830, "GRBL nezná pevné cykly (error:20)"},
                    {980, "GRBL nezná G98"},
                    {990, "GRBL nezná G99"}};
        p.ZakazM = {{60, "GRBL nezná M6 (error:20)"}};
        p.Pismena = "GMXYZFSPLNTIJKR";
        p.MaxRadek = 80; // LINE_BUFFER_SIZE
        p.Prodleva = TPravidla::PSekundy;
        break;
    case TRizeni::LinuxCnc:
        p.G = Kody({0,  1,    2,    3,    4,  5.1,  5.2,  7,    8,    10,   17,   18, 19,   20, 21,
                    28, 28.1, 30,   30.1, 33, 33.1, 38.2, 38.3, 38.4, 38.5, 40,   41, 42,   43, 43.1,
                    49, 53,   54,   55,   56, 57,   58,   59,   59.1, 59.2, 59.3, 61, 61.1, 64, 73,
                    76, 80,   81,   82,   83, 84,   85,   86,   87,   88,   89,   90, 90.1, 91, 91.1,
                    92, 92.1, 92.2, 92.3, 93, 94,   95,   96,   97,   98,   99});
        p.M = Kody(
            {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 30, 48, 49, 50, 51, 52, 53, 60, 61, 62, 63, 64, 65, 66, 67, 68});
        p.Pismena = "GMXYZABCUVWFSPQRLNTDHIJKE";
        p.Cykly = true;
        p.Prodleva = TPravidla::PSekundy;
        break;
    case TRizeni::Mach3:
        p.G = Kody({0,  1,  2,  3,  4,  10, 12, 13, 15, 16, 17, 18, 19, 20, 21,   28, 28.1, 30, 31, 40,
                    41, 42, 43, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60,   61, 64,   68, 69, 70,
                    71, 73, 80, 81, 82, 83, 84, 85, 86, 88, 89, 90, 91, 92, 92.1, 93, 94,   95, 98, 99});
        p.M = Kody({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 30, 47, 48, 49, 98, 99});
        p.ZakazG = {{382, "Mach3 měří sondou G31, G38.2 nezná"}};
        p.Pismena = "GMXYZABCFSPQRLNTDHIJK";
        p.Strednik = false;
        p.Cykly = true;
        p.Prodleva = n.Mach3G4Ms ? TPravidla::PMilisekundy : TPravidla::PSekundy;
        break;
    case TRizeni::Marlin:
        // What a Marlin built with SPINDLE_FEATURE takes by default.
        p.G = Kody({0, 1, 2, 3, 4, 90, 91, 92});
        p.M = Kody({0, 1, 3, 4, 5, 17, 18, 84, 114, 117, 400});
        p.ZakazG = {{200, "Marlin zná G20 jen s INCH_MODE_SUPPORT"},
                    {210, "Marlin zná G21 jen s INCH_MODE_SUPPORT"},
                    {280, "Marlin: G28 najíždí do reference"},
                    {530, "Marlin zná G53 jen s CNC_COORDINATE_SYSTEMS"},
                    {382, "Marlin zná G38.2 jen s G38_PROBE_TARGET"},
                    {810, "Marlin nezná pevné cykly"},
                    {830, "Marlin nezná pevné cykly"},
                    {170, "Marlin zná G17 jen s CNC_WORKSPACE_PLANES"},
                    {940, "Marlin nezná G94"}};
        p.ZakazM = {
            {20, "Marlin nezná M2"}, {300, "Marlin: M30 maže soubor na SD kartě"}, {60, "Marlin nezná M6"}};
        p.Pismena = "GMXYZFSPE";
        p.Zavorky = false;
        p.N = false;
        p.Jednotky = false;
        p.MusiG94 = false;
        p.KonecM = false;
        p.G0SPosuvem = true;
        p.ModalniPohyb = false; // only with GCODE_MOTION_MODES
        p.T = false;
        p.Prodleva = TPravidla::SneboP;
        break;
    }
    return p;
}

struct TSlovo {
    char Pismeno;
    double Hodnota;
};

// Reads an optional sign and digits with an optional point, and leaves i behind them. "5." and
// ".5" pass; "-" and "." fail for lack of a digit. An exponent is not taken, since E is a word
// letter here.
bool Cislo(std::string_view s, std::size_t& i, double& v) {
    const std::size_t start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool cislice = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        ++i;
        cislice = true;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            ++i;
            cislice = true;
        }
    }
    if (!cislice) return false;
    // Converts a copy of exactly the scanned characters. Spaces are gone by now, so in "G0X1"
    // strtod would otherwise see "0X1" and read it as a hexadecimal number.
    v = std::strtod(std::string(s.substr(start, i - start)).c_str(), nullptr);
    return true;
}

// The state of the simulated machine. Call Radek for each line in program order and then Konec
// once, because Konec moves the result out. The settings are held by reference and must outlive
// the object.
class TStroj {
public:
    explicit TStroj(const TNastaveni& n) : m_n(n), m_p(Pravidla(n)) {
        m_ox = n.OffsetX;
        m_oy = n.OffsetY;
        m_oz = n.OffsetZ;
        m_setr = n.SetrZ;
        // A controller without unit or feed mode codes counts as having both stated, so Proved
        // does not report them missing on every move.
        if (!m_p.Jednotky) m_palce = false;
        if (!m_p.MusiG94) m_g94 = true;
    }

    void Radek(std::string_view r, int cislo) {
        m_cislo = cislo;
        m_v.Radku = cislo;
        // Precti cuts at LF, so a CR LF file leaves a CR here that the character check below would
        // refuse.
        if (!r.empty() && r.back() == '\r') r.remove_suffix(1);
        for (const char c : r)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) {
                Chyba("znak mimo tisknutelné ASCII (kód " + std::to_string(static_cast<unsigned char>(c)) +
                      ")");
                return;
            }
        // Reported without leaving: a line that is too long is still carried out, so later lines
        // are judged from the right state.
        if (r.size() > m_p.MaxRadek) Chyba("řádek delší než " + std::to_string(m_p.MaxRadek) + " znaků");
        // Marlin's M117 takes the rest of the line as its text.
        std::string_view bez = r;
        while (!bez.empty() && bez.front() == ' ')
            bez.remove_prefix(1);
        // Handled before comments and words are parsed, because the text may hold parentheses,
        // semicolons or letters that would be reported as faults. It is kept for the next pause or
        // tool change.
        if (m_n.Rizeni == TRizeni::Marlin && (bez.rfind("M117 ", 0) == 0 || bez == "M117")) {
            if (m_konec) Chyba("příkaz za koncem programu");
            // "M117" alone has four characters, and substr(5) on it would throw; the minimum gives
            // an empty message instead.
            m_zprava = std::string(bez.substr(std::min<std::size_t>(5, bez.size())));
            return;
        }
        // Comments out, their text kept.
        std::string kod, komentar;
        // Splits the line into code without spaces, in upper case, and comment text. Several
        // comments are joined by a space: "G0 (a) X1 (b)" gives "G0X1" and "a b".
        for (std::size_t i = 0; i < r.size(); ++i) {
            const char c = r[i];
            if (c == '(') {
                if (!m_p.Zavorky) {
                    Chyba("závorka: " + Jmeno() + " nebere závorky jako komentář");
                    return;
                }
                const std::size_t z = r.find(')', i + 1);
                if (z == std::string_view::npos) {
                    Chyba("neukončený komentář");
                    return;
                }
                const std::string_view text = r.substr(i + 1, z - i - 1);
                if (text.find('(') != std::string_view::npos) {
                    Chyba("vnořená závorka v komentáři");
                    return;
                }
                if (!komentar.empty()) komentar += ' ';
                komentar += text;
                i = z;
                continue;
            }
            if (c == ')') {
                Chyba("závorka bez začátku komentáře");
                return;
            }
            if (c == ';') {
                if (!m_p.Strednik) {
                    Chyba("středník: " + Jmeno() + " nezná komentáře za středníkem");
                    return;
                }
                std::string_view text = r.substr(i + 1);
                while (!text.empty() && text.front() == ' ')
                    text.remove_prefix(1);
                if (!komentar.empty()) komentar += ' ';
                komentar += text;
                break;
            }
            if (c != ' ' && c != '\t') kod += char(std::toupper(static_cast<unsigned char>(c)));
        }
        // LinuxCNC shows "(MSG, text)" to the operator.
        if (m_n.Rizeni == TRizeni::LinuxCnc && komentar.rfind("MSG,", 0) == 0) {
            std::string_view z = std::string_view(komentar).substr(4);
            while (!z.empty() && z.front() == ' ')
                z.remove_prefix(1);
            m_zprava = std::string(z);
            // Emptied so that Pauza falls back to the message; a comment on the line would take
            // precedence over it.
            komentar.clear();
        }
        // Tested before the end of the program, so blank lines and comments may follow M2 or M30
        // while code may not.
        if (kod.empty()) return;
        if (m_konec) {
            Chyba("příkaz za koncem programu");
            return;
        }
        // All words are read before anything is carried out; one unreadable or unknown word drops
        // the line without changing the machine's state.
        std::vector<TSlovo> slova;
        for (std::size_t i = 0; i < kod.size();) {
            const char pismeno = kod[i++];
            double v = 0;
            if (!std::isalpha(static_cast<unsigned char>(pismeno)) || !Cislo(kod, i, v)) {
                Chyba("nečitelné slovo v „" + kod + "“");
                return;
            }
            if (m_p.Pismena.find(pismeno) == std::string::npos) {
                if (pismeno == 'T' && !m_p.T)
                    Chyba("slovo T: " + Jmeno() + " jím vybírá extruder");
                else
                    Chyba(std::string("slovo ") + pismeno + ": " + Jmeno() + " ho nezná");
                return;
            }
            slova.push_back({pismeno, v});
        }
        Proved(slova, komentar);
    }

    // The last hole is still open when the program stops, because a hole is stored when the bit
    // moves away or the next hole begins. Where no M2 or M30 is required, the end of the text
    // counts as the end of the program, and the spindle must have stopped by then.
    TVysledek Konec() {
        ZavriOtvor();
        if (m_p.KonecM) {
            if (!m_konec) Chyba("program nekončí M2 ani M30");
        } else {
            m_konec = true;
            if (m_toci) Chyba("na konci programu se vřeteno točí");
        }
        m_v.Konec = m_konec;
        return std::move(m_v);
    }

private:
    std::string Jmeno() const {
        switch (m_n.Rizeni) {
        case TRizeni::Grbl:
            return "GRBL";
        case TRizeni::LinuxCnc:
            return "LinuxCNC";
        case TRizeni::Marlin:
            return "Marlin";
        case TRizeni::Mach3:
            return "Mach3";
        }
        return {};
    }
    void Chyba(const std::string& co) { m_v.Chyby.push_back("řádek " + std::to_string(m_cislo) + ": " + co); }
    // Lengths read before any G20 or G21 count as millimetres; the missing units are reported by
    // the caller.
    double Mm(double v) const { return m_palce.value_or(false) ? v * 25.4 : v; }

    void ZavriOtvor() {
        if (m_otvor) m_v.Otvory.push_back(*m_otvor);
        m_otvor.reset();
    }

    // One straight move to the work position (x, y, z); G0 or a feed.
    void Pohyb(std::optional<double> x, std::optional<double> y, std::optional<double> z, bool posuv,
               bool sonda = false) {
        // An empty axis means that its word was not given and the axis stays put. The old position
        // is copied first, because the members are overwritten before the checks on Z are done.
        const std::optional<double> x0 = m_x, y0 = m_y, z0 = m_z;
        // Coming from an unknown position counts as a change; repeating the current coordinates
        // does not, so it neither closes the hole nor needs the safe height.
        const bool zmenaXY =
            (x && (!x0 || std::fabs(*x - *x0) > 1e-9)) || (y && (!y0 || std::fabs(*y - *y0) > 1e-9));
        if (zmenaXY) {
            const std::optional<double> zKonec = z ? z : z0;
            if (!z0 || !zKonec)
                Chyba("pohyb v X/Y dřív, než je známa výška Z");
            else if (std::min(*z0, *zKonec) < m_n.BezpecnaZ - Eps)
                Chyba("pohyb v X/Y pod bezpečnou výškou (Z " + std::to_string(std::min(*z0, *zKonec)) +
                      " mm)");
            // Leaving the place ends the hole, which is what gathers all pecks at one position
            // into a single entry.
            ZavriOtvor();
        }
        if (x) m_x = x;
        if (y) m_y = y;
        if (!z) return;
        // Only Z moves are timed.
        if (z0 && !zmenaXY) {
            const double rychlost =
                posuv ? m_f.value_or(0) : (m_p.G0SPosuvem && m_f ? *m_f : m_n.Rychloposuv);
            // Millimetres over mm/min times 60 gives seconds: a 5 mm feed at F100 adds 3 s. A feed
            // with no F stated has speed 0 and is left out, which also avoids dividing by zero.
            if (rychlost > 0) m_v.CasZ += std::fabs(*z - *z0) * 60.0 / (posuv ? rychlost : m_n.Rychloposuv);
        }
        m_z = z;
        if (sonda || *z >= -Eps) return;
        // Below the surface.
        if (!m_x || !m_y) {
            Chyba("vrtání na neznámé poloze");
            return;
        }
        // The same hole while the bit stays at its place: pecks and their rapids back in. A feed
        // from above the surface into a hole done to the depth is the next hole (a duplicate row).
        const bool nad = !z0 || *z0 >= -Eps;
        // With a target of -1.6, a hole at -1.0 is unfinished, so a further feed from above
        // continues it. Once it has reached -1.6, a feed that starts at or above the surface opens
        // a new hole, while one that starts inside the material still belongs to the old one.
        const bool tenOtvor = m_otvor && std::fabs(m_otvor->X - *m_x) < 1e-9 &&
                              std::fabs(m_otvor->Y - *m_y) < 1e-9 &&
                              (m_otvor->Hloubka > m_n.Hloubka + Eps || !posuv || !nad);
        if (!posuv) {
            // A rapid may go back down as far as has been drilled: in a hole at -1.0, -0.746 is
            // fine and -1.2 is a fault. The test of tenOtvor comes first because m_otvor may be
            // empty.
            if (!tenOtvor || *z < m_otvor->Hloubka - Eps)
                Chyba("rychloposuv do materiálu (Z " + std::to_string(*z) + ")");
        } else {
            if (!m_toci)
                Chyba("vrtání bez roztočeného vřetena");
            else if (m_prodleva < m_n.Prodleva - 1e-6)
                Chyba("vrtání bez prodlevy po roztočení (" + std::to_string(m_prodleva) + " s)");
            const double f = m_f.value_or(0);
            // A feed is written to 0.001 mm/min or 0.0001 in/min: within half a percent of the profile's.
            if (std::fabs(f - m_n.Posuv) > m_n.Posuv * 5e-3)
                Chyba("vrtání posuvem " + std::to_string(f) + " mm/min místo " + std::to_string(m_n.Posuv));
        }
        if (!tenOtvor) {
            ZavriOtvor();
            // A hole is recorded even if its drilling was faulted, so the count stays comparable.
            // The fourth value is the index of the latest tool change, or -1 before the first one.
            m_otvor = TOtvor{*m_x, *m_y, *z, int(m_v.Vymeny.size()) - 1, m_s.value_or(0)};
        } else {
            // Z falls with depth, so the minimum keeps the deepest point when a later peck stops
            // higher.
            m_otvor->Hloubka = std::min(m_otvor->Hloubka, *z);
        }
    }

    // Serves M6 as well as the pauses M0 and M1, which pass -1 for the tool. The text is the
    // line's own comment or else the last message, which is used up here so that it cannot label a
    // later change.
    void Pauza(int nastroj, const std::string& komentar) {
        TVymena v;
        v.Nastroj = nastroj;
        v.Text = !komentar.empty() ? komentar : m_zprava;
        v.Radek = m_cislo;
        if (!m_x || !m_y || !m_z) {
            Chyba("výměna nástroje na neznámé poloze");
        } else {
            v.X = *m_x + m_ox;
            v.Y = *m_y + m_oy;
            v.Z = *m_z + m_oz;
            // The change position may be set in machine or work coordinates. Machine is work plus
            // offset: X 10 with offset -3 is machine X 7.
            const double px = m_n.VymenaStrojni ? v.X : *m_x, py = m_n.VymenaStrojni ? v.Y : *m_y,
                         pz = m_n.VymenaStrojni ? v.Z : *m_z;
            if (std::fabs(px - m_n.XVymeny) > Eps || std::fabs(py - m_n.YVymeny) > Eps ||
                std::fabs(pz - m_n.ZVymeny) > Eps)
                Chyba("výměna nástroje mimo polohu výměny");
        }
        if (m_toci) Chyba("výměna nástroje s točícím se vřetenem");
        // Dwell from before the change does not count for the next tool.
        m_prodleva = 0;
        m_v.Vymeny.push_back(v);
        m_zprava.clear();
    }

    // Unrolls G81 or G83 into single moves through Pohyb. A missing plane, retract mode or G90 is
    // reported and the cycle still runs; without Z, R, a known height or, for G83, a positive Q it
    // is abandoned.
    void Cyklus(bool g83, std::optional<double> x, std::optional<double> y) {
        if (!m_rovina) Chyba("pevný cyklus bez G17");
        if (!m_g98) Chyba("pevný cyklus bez G98/G99");
        if (!m_absolutni.value_or(false)) Chyba("pevný cyklus bez G90");
        if (!m_cz || !m_cr) {
            Chyba("pevný cyklus bez Z nebo R");
            return;
        }
        if (*m_cr < *m_cz) Chyba("R pod Z pevného cyklu");
        // The peck loop below subtracts Q until it passes the bottom, so a zero or negative Q
        // would never end it.
        if (g83 && !(m_cq.value_or(0) > 0)) {
            Chyba("G83 bez kladného Q");
            return;
        }
        if (!m_z) {
            Chyba("pevný cyklus z neznámé výšky");
            return;
        }
        const double r = *m_cr, dno = *m_cz, stara = *m_z;
        // Rises to R first if the tool is lower, so that the X/Y move is not made below the
        // cycle's own clearance plane.
        if (*m_z < r) Pohyb(std::nullopt, std::nullopt, r, false);
        Pohyb(x, y, std::nullopt, false);
        Pohyb(std::nullopt, std::nullopt, r, false);
        if (g83) {
            const double q = *m_cq;
            // With R 1, Z -1.6 and Q 1 it feeds to 0 and -1; the next step, -2, is past the
            // bottom, so the loop ends and the feed below finishes at -1.6. After each peck the
            // bit leaves to R and returns by rapid to 0.254 mm above the depth reached, which
            // Pohyb accepts as the same hole.
            for (double h = r - q; h > dno; h -= q) {
                Pohyb(std::nullopt, std::nullopt, h, true);
                Pohyb(std::nullopt, std::nullopt, r, false);
                Pohyb(std::nullopt, std::nullopt, h + OdstupG83, false);
            }
        }
        Pohyb(std::nullopt, std::nullopt, dno, true);
        // Without a stated retract mode the reading goes on as G98 (the fault is reported).
        Pohyb(std::nullopt, std::nullopt, m_g98.value_or(true) ? std::max(stara, r) : r, false);
    }

    // Carries out one line. Several G and M codes may share it, whereas any other letter may occur
    // once. All codes are checked before the first one acts, so a refused code leaves the state
    // untouched.
    void Proved(const std::vector<TSlovo>& slova, const std::string& komentar) {
        std::map<char, double> w;
        std::vector<int> g, m;
        for (const TSlovo& s : slova) {
            if (s.Pismeno == 'G') {
                g.push_back(Kod(s.Hodnota));
                continue;
            }
            if (s.Pismeno == 'M') {
                m.push_back(Kod(s.Hodnota));
                continue;
            }
            if (w.count(s.Pismeno)) {
                Chyba(std::string("slovo ") + s.Pismeno + " dvakrát na řádku");
                return;
            }
            w[s.Pismeno] = s.Hodnota;
        }
        for (const int k : g) {
            const auto z = m_p.ZakazG.find(k);
            if (z != m_p.ZakazG.end()) {
                Chyba(z->second);
                return;
            }
            if (!m_p.G.count(k)) {
                Chyba("G" + std::to_string(k / 10) + (k % 10 ? "." + std::to_string(k % 10) : "") + ": " +
                      Jmeno() + " ho nezná");
                return;
            }
        }
        for (const int k : m) {
            const auto z = m_p.ZakazM.find(k);
            if (z != m_p.ZakazM.end()) {
                Chyba(z->second);
                return;
            }
            if (!m_p.M.count(k)) {
                Chyba("M" + std::to_string(k / 10) + ": " + Jmeno() + " ho nezná");
                return;
            }
        }
        if (w.count('N') && !m_p.N) Chyba("číslo řádku: " + Jmeno() + " ho bez kontrolního součtu nebere");
        auto ma = [&](int k) { return std::find(g.begin(), g.end(), k) != g.end(); };
        auto maM = [&](int k) { return std::find(m.begin(), m.end(), k) != m.end(); };

        // The order of execution of RS274/NGC (LinuxCNC's manual, "Order of Execution").
        // Units first here: every value of the line is read in them.
        if (ma(200) || ma(210)) m_palce = ma(200);
        if (w.count('F')) {
            if (!m_palce) Chyba("F bez stanovených jednotek");
            m_f = Mm(w['F']);
        }
        // Marlin's G4 S is the dwell's seconds, not a spindle speed.
        if (w.count('S') && !(m_p.Prodleva == TPravidla::SneboP && ma(40))) m_s = w['S'];
        if (w.count('T')) m_t = int(std::lround(w['T']));
        // Codes are x 10 throughout: 60 is M6, 30 is M3 and 300 is M30. The change precedes the
        // spindle start, so "M6 T1 M3 S10000" changes the tool with the spindle still at rest.
        if (maM(60)) {
            if (!m_t) Chyba("M6 bez T");
            Pauza(m_t.value_or(-1), komentar);
        }
        if (maM(30) && !m_konecM) {
            if (!(m_s.value_or(0) > 0)) Chyba("M3 bez otáček");
            // A start from rest or a new speed demands a fresh dwell; repeating M3 at the same
            // speed keeps the time already gathered.
            if (!m_toci || m_otackyStart != m_s) m_prodleva = 0;
            m_toci = m_s.value_or(0) > 0;
            m_otackyStart = m_s;
        }
        if (maM(50)) {
            m_toci = false;
            m_prodleva = 0;
        }
        // Follows the spindle codes, so a G4 on the same line as M3 already counts as dwell. In
        // milliseconds P2000 gives 2 s.
        if (ma(40)) {
            double t = 0;
            if (m_p.Prodleva == TPravidla::SneboP) {
                if (w.count('S'))
                    t = w['S'];
                else if (w.count('P'))
                    t = w['P'] / 1000;
                else
                    Chyba("G4 bez S ani P");
            } else if (!w.count('P')) {
                Chyba("G4 bez P");
            } else {
                t = m_p.Prodleva == TPravidla::PMilisekundy ? w['P'] / 1000 : w['P'];
            }
            // Waiting with the spindle at rest adds to the time but does not count as run-up.
            if (m_toci) m_prodleva += t;
            m_v.CasZ += t;
        }
        if (ma(170)) m_rovina = true;
        if (ma(940)) m_g94 = true;
        if (ma(930)) m_g94 = false;
        if (ma(900)) m_absolutni = true;
        if (ma(910)) m_absolutni = false;
        if (ma(980)) m_g98 = true;
        if (ma(990)) m_g98 = false;
        // G10 L20 P0 renames the current position without moving. At X 10 with offset 0, X0 gives
        // offset 10 and position 0, so their sum, the machine position, is unchanged. The offset
        // has to be updated before m_x is overwritten.
        if (ma(100)) {
            if (!w.count('L') || std::lround(w['L']) != 20 || !w.count('P') || std::lround(w['P']) != 0) {
                Chyba("G10 jinak než L20 P0");
                return;
            }
            if (!m_x || !m_y || !m_z) {
                Chyba("G10 L20 na neznámé poloze");
                return;
            }
            if (w.count('X')) {
                m_ox += *m_x - Mm(w['X']);
                m_x = Mm(w['X']);
            }
            if (w.count('Y')) {
                m_oy += *m_y - Mm(w['Y']);
                m_y = Mm(w['Y']);
            }
            if (w.count('Z')) {
                m_oz += *m_z - Mm(w['Z']);
                m_z = Mm(w['Z']);
            }
            // The axis words were new coordinates, not a target, so they must not reach the motion
            // part below.
            return;
        }
        // Motion.
        int pohyb = -1;
        for (const int k : g)
            if (k == 0 || k == 10 || k == 382 || k == 800 || k == 810 || k == 830) {
                if (pohyb >= 0) {
                    Chyba("dva pohyby na jednom řádku");
                    return;
                }
                pohyb = k;
            }
        // Remembered for later lines that hold just axis words. G38.2 is not kept, so such a line
        // after a probing is reported as having no motion mode; the same happens after G80.
        if (pohyb >= 0) m_rezim = pohyb == 382 ? -1 : pohyb;
        const bool osy = w.count('X') || w.count('Y') || w.count('Z');
        if (osy && pohyb < 0 && !m_p.ModalniPohyb)
            Chyba("souřadnice bez G0/G1: " + Jmeno() + " zná modální pohyb jen s GCODE_MOTION_MODES");
        if (ma(530) && pohyb != 0 && pohyb != 10) Chyba("G53 bez G0 nebo G1");
        // A cycle code runs even without axis words, using the stored Z, R and Q at the current
        // place.
        if (osy || pohyb == 810 || pohyb == 830 || pohyb == 382) {
            if (!m_palce) Chyba("pohyb bez stanovených jednotek (G20/G21)");
            if (!m_absolutni) Chyba("pohyb bez stanoveného G90/G91");
            if (!m_g94) Chyba("pohyb bez G94");
            const int rezim = pohyb >= 0 ? pohyb : m_rezim;
            // Turns a word into a work coordinate in millimetres, or nothing if the axis is
            // absent. Under G53 the word is a machine position, so the offset is taken off: 0 with
            // offset -5 gives 5. Under G91 it is added to the current position, which must be
            // known.
            auto cil = [&](char osa, std::optional<double> ted, double offset) -> std::optional<double> {
                if (!w.count(osa)) return std::nullopt;
                const double v = Mm(w[osa]);
                if (ma(530)) return v - offset;
                if (m_absolutni.value_or(true)) return v;
                if (!ted) {
                    Chyba("přírůstkový pohyb z neznámé polohy");
                    return std::nullopt;
                }
                return *ted + v;
            };
            if (rezim == 810 || rezim == 830) {
                // Z, R and Q persist, so after "G81 X1 Y1 Z-1.6 R1" a line with just "X5" drills
                // another hole with the same values.
                if (w.count('Z')) m_cz = Mm(w['Z']);
                if (w.count('R')) m_cr = Mm(w['R']);
                if (w.count('Q')) m_cq = Mm(w['Q']);
                Cyklus(rezim == 830, w.count('X') ? std::optional<double>(Mm(w['X'])) : std::nullopt,
                       w.count('Y') ? std::optional<double>(Mm(w['Y'])) : std::nullopt);
            } else if (rezim == 382) {
                if (w.count('X') || w.count('Y') || !w.count('Z')) Chyba("G38.2 jinak než v ose Z");
                if (!(m_f.value_or(0) > 0)) Chyba("G38.2 bez posuvu");
                if (m_toci) Chyba("měření sondou s točícím se vřetenem");
                const double z = Mm(w['Z']);
                // The probe touches if m_setr lies strictly between the target and the start. With
                // m_setr 0, going from Z 5 towards Z -10 stops at 0 after 5 mm, and just that
                // distance is timed. The touch point is recorded in machine coordinates.
                if (!m_z || !(z < m_setr && m_setr < *m_z)) {
                    Chyba("sonda se nedotkne (G38.2 Z" + std::to_string(z) + ")");
                } else {
                    if (m_x && m_y) m_v.Sondy.push_back({*m_x + m_ox, *m_y + m_oy, m_cislo});
                    if (m_f.value_or(0) > 0) m_v.CasZ += (*m_z - m_setr) * 60.0 / *m_f;
                    m_z = m_setr;
                }
                m_rezim = -1;
            } else if (rezim == 0 || rezim == 10) {
                if (m_p.G0SPosuvem && rezim == 0 && !w.count('F'))
                    Chyba("G0 bez F: " + Jmeno() + " jede rychloposuvem jen s vlastním F");
                if (rezim == 10 && !(m_f.value_or(0) > 0)) Chyba("G1 bez posuvu");
                // All three targets are worked out from the old position before Pohyb changes any
                // of it.
                const auto x = cil('X', m_x, m_ox), y = cil('Y', m_y, m_oy), z = cil('Z', m_z, m_oz);
                Pohyb(x, y, z, rezim == 10);
            } else {
                Chyba("souřadnice bez pohybového režimu");
            }
        }
        // Comes after the motion, so a pause on the same line as a move is checked at the end of
        // that move; M6 was handled before it.
        if (maM(0) || maM(10)) Pauza(-1, komentar);
        if (maM(20) || maM(300)) {
            if (m_toci) Chyba("konec programu s točícím se vřetenem");
            m_konecM = true;
            m_konec = true;
        }
    }

    const TNastaveni& m_n;
    const TPravidla m_p;
    TVysledek m_v;
    int m_cislo = 0;
    // Empty means never stated, which differs from false: m_absolutni is false after G91 but empty
    // until G90 or G91 appears.
    std::optional<bool> m_palce, m_absolutni, m_g98;
    bool m_g94 = false, m_rovina = false;
    // Work position in millimetres, empty until a move sets the axis. Adding the offsets below
    // gives the machine position.
    std::optional<double> m_x, m_y, m_z;
    double m_ox = 0, m_oy = 0, m_oz = 0, m_setr = 0;
    std::optional<double> m_f, m_s, m_otackyStart;
    std::optional<int> m_t;
    bool m_toci = false;
    double m_prodleva = 0;
    int m_rezim = -1;
    std::optional<double> m_cz, m_cr, m_cq;
    std::optional<TOtvor> m_otvor;
    std::string m_zprava;
    bool m_konec = false, m_konecM = false;
};

} // namespace

// Line numbers start at 1. A last line without LF is still read, and a final LF adds no further
// line.
TVysledek Precti(std::string_view program, const TNastaveni& n) {
    TStroj s(n);
    int cislo = 0;
    std::size_t i = 0;
    while (i < program.size()) {
        const std::size_t k = program.find('\n', i);
        const std::size_t e = k == std::string_view::npos ? program.size() : k;
        s.Radek(program.substr(i, e - i), ++cislo);
        i = e + 1;
    }
    return s.Konec();
}

// Shows the first eight faults and counts the rest: ten faults give eight lines and "... a 2
// dalších". The text is empty when there are none.
std::string Souhrn(const TVysledek& v) {
    std::string s;
    for (std::size_t i = 0; i < v.Chyby.size() && i < 8; ++i)
        s += v.Chyby[i] + "\n";
    if (v.Chyby.size() > 8) s += "... a " + std::to_string(v.Chyby.size() - 8) + " dalších\n";
    return s;
}

} // namespace ctecka
