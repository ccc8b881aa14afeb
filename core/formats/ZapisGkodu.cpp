#include "ZapisGkodu.h"

#include "ChybySouboru.h"
#include "Editace.h"
#include "Model.h"
#include "PostprocesoryGkodu.h"
#include "ZapisDat.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

bool Pouzitelny(double mm) {
    return std::isfinite(mm) && mm > 0 && mm <= 100;
}

// Three digits and how many of them a number shows, for the tables below.
struct TTrojice {
    std::array<char, 3> Cislice;
    std::uint8_t Delka;
};

// 0..999 as a whole number, left-aligned without leading zeros: 7 -> "7", 42 -> "42".
constexpr std::array<TTrojice, 1000> CelaCisla = [] {
    std::array<TTrojice, 1000> t{};
    for (int i = 0; i < 1000; ++i) {
        const std::uint8_t n = i >= 100 ? 3 : i >= 10 ? 2 : 1;
        const int rady[3] = {i / 100, i / 10 % 10, i % 10};
        for (int k = 0; k < n; ++k)
            t[std::size_t(i)].Cislice[std::size_t(k)] = char('0' + rady[3 - n + k]);
        t[std::size_t(i)].Delka = n;
    }
    return t;
}();

// 000..999 as three decimals, needless zeros after them left out but one kept: 500 -> "5",
// 340 -> "34", 0 -> "0".
constexpr std::array<TTrojice, 1000> Desetiny = [] {
    std::array<TTrojice, 1000> t{};
    for (int i = 0; i < 1000; ++i) {
        t[std::size_t(i)].Cislice = {char('0' + i / 100), char('0' + i / 10 % 10), char('0' + i % 10)};
        t[std::size_t(i)].Delka = std::uint8_t(1 + (i % 100 != 0) + (i % 10 != 0));
    }
    return t;
}();

char* Trojice(char* p, const TTrojice& t) {
    std::memcpy(p, t.Cislice.data(), 3);
    return p + t.Delka;
}

// An integer count of 10^-D units written with up to D decimals, at least one, so that every
// number has its point: 12345 with 3 -> "12.345", 12300 -> "12.3", 12000 -> "12.0". Twice per
// hole, so from tables without a branch on the digits: a whole part below 1000 (every board) in
// one step, the decimals in one (millimetres) or two (inches). Writes up to 3 bytes past the
// number's end.
template <int D> char* Pevne(char* p, std::int64_t v) {
    static_assert(D == 3 || D == 4);
    constexpr std::uint64_t Rad = D == 3 ? 1000 : 10000;
    *p = '-';
    p += v < 0;
    const std::uint64_t a = v < 0 ? std::uint64_t(0) - std::uint64_t(v) : std::uint64_t(v);
    const std::uint64_t cela = a / Rad;
    const unsigned r = unsigned(a - cela * Rad);
    p = cela < 1000 ? Trojice(p, CelaCisla[cela]) : std::to_chars(p, p + 20, cela).ptr;
    *p++ = '.';
    if constexpr (D == 3) {
        return Trojice(p, Desetiny[r]);
    } else {
        // 4 decimals: the first three, then the fourth when it is not 0.
        const unsigned r3 = r / 10, r4 = r % 10;
        std::memcpy(p, Desetiny[r3].Cislice.data(), 3);
        p[3] = char('0' + r4);
        return p + (r4 != 0 ? 4 : Desetiny[r3].Delka);
    }
}

// The same trimming for a number written with fixed decimals: "2.000" -> "2.0", "-1.750" -> "-1.75".
std::string BezNulZaTeckou(std::string s) {
    const std::size_t tecka = s.find('.');
    if (tecka == std::string::npos) return s + ".0";
    while (s.size() > tecka + 2 && s.back() == '0')
        s.pop_back();
    return s;
}

// The text of one program, built line by line in the output's units.
class TPsani {
public:
    explicit TPsani(const TProfilGkodu& p) : m_p(p), m_post(PostprocesorGkodu(p.Post)) {
        m_posunX = std::llround(p.PosunX * 1000);
        m_posunY = std::llround(p.PosunY * 1000);
    }

    std::string Text;

    const TProfilGkodu& Profil() const { return m_p; }
    const TPostprocesorGkodu& Post() const { return m_post; }

    // A length in millimetres in the output's units: to a thousandth of a millimetre or a
    // ten-thousandth of an inch, needless zeros left out but the point and one decimal kept
    // ("2.0", "-1.75"): no controller may take a number without its point for a count of its
    // smallest increments.
    std::string Delka(double mm) const {
        return BezNulZaTeckou(m_p.Palce ? CisloNaTextUtf8(4, mm / 25.4) : CisloNaTextUtf8(3, mm));
    }
    // A feed in millimetres per minute as F takes it in the output's units, without needless zeros.
    std::string Posuv(double mmZaMinutu) const {
        return BezNul(m_p.Palce ? CisloNaTextUtf8(4, mmZaMinutu / 25.4) : CisloNaTextUtf8(3, mmZaMinutu));
    }
    static std::string BezNul(std::string s) {
        if (s.find('.') == std::string::npos) return s;
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.') s.pop_back();
        return s;
    }

    void Radek(std::string_view s) {
        Text += s;
        Text += '\n';
    }
    // A comment line in the post's form; its text is ASCII without parentheses.
    void Komentar(const std::string& s) { Radek(KomentarText(s)); }
    std::string KomentarText(const std::string& s) const {
        return m_post.KomentarZavorky ? "(" + s + ")" : "; " + s;
    }
    // The F a rapid carries on a post whose G0 runs at the modal feed; nothing elsewhere.
    std::string FRychle() const { return m_post.G0SPosuvem ? " F" + Posuv(m_p.Rychloposuv) : std::string(); }
    void RychleZ(double z, bool strojni = false) {
        Radek(std::string(strojni ? "G53 G0 Z" : "G0 Z") + Delka(z) + FRychle());
    }
    void RychleXY(double x, double y, bool strojni = false) {
        Radek(std::string(strojni ? "G53 G0 X" : "G0 X") + Delka(x) + " Y" + Delka(y) + FRychle());
    }

    // A hole's X and Y in the output's units: integers of 10^-3 mm (the offset rounded to a
    // micrometre, the hole exact), or of 10^-4 inch (10^-4 inch = 2.54 µm, rounded once from the
    // exact sum).
    std::int64_t SouradniceX(std::int32_t x) const {
        return m_p.Palce ? std::llround((double(x) * 10 + m_p.PosunX * 1000) / 2.54)
                         : std::int64_t(x) * 10 + m_posunX;
    }
    std::int64_t SouradniceY(std::int32_t storedY) const {
        return m_p.Palce ? std::llround((-double(storedY) * 10 + m_p.PosunY * 1000) / 2.54)
                         : -std::int64_t(storedY) * 10 + m_posunY;
    }

private:
    const TProfilGkodu& m_p;
    const TPostprocesorGkodu& m_post;
    std::int64_t m_posunX = 0, m_posunY = 0;
};

std::string TextPrumeru(std::optional<double> mm) {
    return mm ? CisloNaTextUtf8(2, *mm) + " mm" : std::string("prumer nezadan");
}

std::string Vrtak2(std::uint8_t t) {
    return t < 10 ? "T0" + std::to_string(t) : "T" + std::to_string(t);
}

struct TVrtakInfo {
    std::optional<double> Mm;
};

void Hlavicka(TPsani& w, int otvoru, int vymen) {
    const TProfilGkodu& p = w.Profil();
    const TPostprocesorGkodu& post = w.Post();
    if (p.Komentare) {
        w.Komentar("Dirkomat: " + NazevPostprocesoru(p.Post).toStdString() + ", " + std::to_string(otvoru) +
                   " otvoru, " + std::to_string(vymen) + " vymen nastroje");
        w.Komentar(std::string(p.Palce ? "palce" : "mm") + ", hloubka " + w.Delka(p.Hloubka) +
                   ", bezpecna Z " + w.Delka(p.BezpecnaZ) + ", R " + w.Delka(p.VyskaR) +
                   (p.Krok > 0 ? ", krok " + w.Delka(p.Krok) : std::string()));
    }
    // The modal state, stated: a controller keeps what the last program or a jog left (G91 from
    // a jog, inches from another job), and nothing here may depend on it.
    std::string modalni = "G90";
    if (post.ModalniRovina) modalni += " G94 G17";
    if (post.Jednotky) modalni += p.Palce ? " G20" : " G21";
    if (post.KorekceG40G49) modalni += " G40 G49";
    if (post.CyklyVrtani) modalni += " G80 G98";
    w.Radek(modalni);
    w.Radek("M5");
    // Up before anything moves in X/Y: where the head stands when the program starts is unknown.
    w.RychleZ(p.ZVymeny, p.StrojniSouradnice);
}

// `nahore`: the head stands at the tool-change height already (the header has raised it).
void Vymena(TPsani& w, std::uint8_t vrtak, const TVrtakInfo& info, int otvoru, bool nahore) {
    const TProfilGkodu& p = w.Profil();
    const TPostprocesorGkodu& post = w.Post();
    const bool g53 = p.StrojniSouradnice;
    if (!nahore) w.RychleZ(p.ZVymeny, g53);
    w.RychleXY(p.XVymeny, p.YVymeny, g53);
    w.Radek("M5");
    const std::string bit = Vrtak2(vrtak) + " " + TextPrumeru(info.Mm);
    if (p.Komentare) w.Komentar(bit + ", " + std::to_string(otvoru) + " otvoru");
    const std::string zprava = "Vlozte vrtak " + bit;
    if (post.ZpravaMsg) w.Radek("(MSG, " + zprava + ")");
    if (post.ZpravaM117) w.Radek("M117 " + zprava);
    // "T0" unloads the tool on LinuxCNC and Mach3: drill 0 is a pause there too.
    if (post.M6 && p.M6 && vrtak != 0)
        w.Radek("M6 T" + std::to_string(vrtak) + " " + w.KomentarText(zprava));
    else
        w.Radek("M0 " + w.KomentarText(zprava));
    if (p.Sonda) {
        // The spindle stands while the bit touches the setter; the Z the setter gives becomes the
        // setter's height in work coordinates, so the new bit's tip is zero at the surface again.
        w.RychleXY(p.SondaX, p.SondaY, g53);
        w.Radek("G38.2 Z" + w.Delka(p.SondaHloubka) + " F" + w.Posuv(p.SondaPosuv));
        w.Radek("G10 L20 P0 Z" + w.Delka(p.SondaVyska));
        w.RychleZ(p.ZVymeny, g53);
    }
    w.Radek("M3 S" + CisloNaTextUtf8(0, p.OtackyPro(vrtak)));
    if (p.Prodleva > 0) {
        // Whole milliseconds, rounded up: the spindle never gets less time than the profile asks.
        const double ms = std::ceil(p.Prodleva * 1000 - 1e-6);
        switch (JednotkaProdlevy(p)) {
        case TProdleva::PSekundy:
            w.Radek("G4 P" + TPsani::BezNul(CisloNaTextUtf8(3, ms / 1000)));
            break;
        case TProdleva::PMilisekundy:
            w.Radek("G4 P" + CisloNaTextUtf8(0, ms));
            break;
        case TProdleva::SSekundy:
            w.Radek("G4 S" + TPsani::BezNul(CisloNaTextUtf8(3, ms / 1000)));
            break;
        }
    }
    w.RychleZ(p.BezpecnaZ);
}

void Konec(TPsani& w) {
    const TProfilGkodu& p = w.Profil();
    w.RychleZ(p.ZVymeny, p.StrojniSouradnice);
    w.RychleXY(p.KonecX, p.KonecY, p.StrojniSouradnice);
    w.Radek("M5");
    const std::string_view konec = w.Post().KonecProgramu;
    if (!konec.empty())
        w.Radek(konec);
    else if (p.Komentare)
        w.Komentar("konec programu");
}

// The rows of one run of a drill, in order: a stretch of the table (a run of the whole job) or
// the rows of one drill gathered from all over it (one file per drill).
struct TBeh {
    std::uint8_t Vrtak = 0;
    int Od = 0, Do = 0;     // rows Od..Do-1, when Radky is empty
    std::vector<int> Radky; // otherwise these
    int Pocet() const { return Radky.empty() ? Do - Od : int(Radky.size()); }
    int Radek(int k) const { return Radky.empty() ? Od + k : Radky[std::size_t(k)]; }
};

// Writes the lines of n holes straight into the text. The text grows by a block of holes at a
// time, so that the room for the longest lines, filled with zeros by the resize, is still in the
// cache when the holes overwrite it; `radek(k, q)` writes hole k at q and returns its end, at most
// `naOtvor` bytes further.
template <class F> void PisOtvory(std::string& out, int n, std::size_t naOtvor, F&& radek) {
    constexpr int Blok = 512;
    for (int od = 0; od < n; od += Blok) {
        const int doo = std::min(n, od + Blok);
        const std::size_t zacatek = out.size();
        out.resize(zacatek + std::size_t(doo - od) * naOtvor);
        char* q = out.data() + zacatek;
        for (int k = od; k < doo; ++k)
            q = radek(k, q);
        out.resize(std::size_t(q - out.data()));
    }
}

std::string_view Slovo(bool posuv) {
    return posuv ? "G1" : "G0";
}

// The holes of one run: the canned cycle, or its moves written out.
void Otvory(TPsani& w, const std::int32_t* X, const std::int32_t* Y, const TBeh& beh) {
    const TProfilGkodu& p = w.Profil();
    const TPostprocesorGkodu& post = w.Post();
    const bool palce = p.Palce;
    std::string& out = w.Text;
    const auto kopiruj = [](char* q, std::string_view t) {
        std::memcpy(q, t.data(), t.size());
        return q + t.size();
    };
    // X, " Y" and Y of a hole: each number at most a sign, 19 digits, the point and 4 decimals, and
    // the 3 bytes a number may write past its end.
    constexpr std::size_t NaCisla = 2 * (1 + 19 + 1 + 4) + 2 + 3;
    const auto xy = [&](char* q, int r) {
        q = palce ? Pevne<4>(q, w.SouradniceX(X[r])) : Pevne<3>(q, w.SouradniceX(X[r]));
        q = kopiruj(q, " Y");
        return palce ? Pevne<4>(q, w.SouradniceY(Y[r])) : Pevne<3>(q, w.SouradniceY(Y[r]));
    };
    const int n = beh.Pocet();
    if (post.CyklyVrtani) {
        // The first hole states the whole cycle; every further X/Y line repeats it.
        const std::string_view zacatekCyklu = p.Krok > 0 ? "G83 X" : "G81 X";
        const std::string slova = " Z" + w.Delka(p.Hloubka) + " R" + w.Delka(p.VyskaR) +
                                  (p.Krok > 0 ? " Q" + w.Delka(p.Krok) : std::string()) + " F" +
                                  w.Posuv(p.Posuv);
        PisOtvory(out, n, NaCisla + 8 + slova.size(), [&](int k, char* q) {
            q = kopiruj(q, k == 0 ? zacatekCyklu : std::string_view("X"));
            q = xy(q, beh.Radek(k));
            if (k == 0) q = kopiruj(q, slova);
            *q++ = '\n';
            return q;
        });
        w.Radek("G80");
        return;
    }
    // The Z moves of a hole, the same for every hole; the plunge feed stated on the first feed of
    // the run (a probe's G38.2 F stands before it), on every feed where G0 shares the feed. Where
    // the controller keeps the motion mode, a move in the mode of the move before it goes without
    // its G word: the X/Y rapid follows the rapid up to the safe height (the tool change's or the
    // previous hole's), a rapid down to R follows the X/Y rapid.
    const std::vector<TPohybZ> pohyby = PohybyOtvoru(p);
    const std::string fRychle = w.FRychle(), fPosuv = " F" + w.Posuv(p.Posuv);
    auto blok = [&](bool sF) {
        std::string b;
        bool prvniPosuv = true, predchoziPosuv = false;
        for (const TPohybZ& m : pohyby) {
            if (!post.ModalniPohyb || m.Posuv != predchoziPosuv) {
                b += Slovo(m.Posuv);
                b += ' ';
            }
            predchoziPosuv = m.Posuv;
            b += 'Z';
            b += w.Delka(m.Z);
            if (m.Posuv) {
                if (sF && (prvniPosuv || post.G0SPosuvem)) b += fPosuv;
                prvniPosuv = false;
            } else {
                b += fRychle;
            }
            b += '\n';
        }
        return b;
    };
    const std::string prvniBlok = blok(true), dalsiBlok = blok(post.G0SPosuvem), xyKonec = fRychle + "\n";
    const std::string_view xyZacatek = post.ModalniPohyb ? "X" : "G0 X";
    PisOtvory(out, n, 4 + NaCisla + xyKonec.size() + std::max(prvniBlok.size(), dalsiBlok.size()),
              [&](int k, char* q) {
                  q = kopiruj(q, xyZacatek);
                  q = xy(q, beh.Radek(k));
                  q = kopiruj(q, xyKonec);
                  return kopiruj(q, k == 0 ? prvniBlok : dalsiBlok);
              });
}

std::size_t OdhadDelky(const TProfilGkodu& p, std::size_t otvoru) {
    const std::size_t naOtvor =
        PostprocesorGkodu(p.Post).CyklyVrtani
            ? 28
            : 40 + PohybyOtvoru(p).size() * (p.Post == TPostprocesor::Marlin ? 24 : 14);
    return 2048 + otvoru * naOtvor;
}

TSouborGkodu Program(const std::int32_t* X, const std::int32_t* Y, const TProfilGkodu& p,
                     const std::vector<TBeh>& behy, const std::array<TVrtakInfo, 256>& info) {
    TSouborGkodu s;
    for (const TBeh& b : behy)
        s.Otvoru += b.Pocet();
    s.Vymen = int(behy.size());
    TPsani w(p);
    w.Text.reserve(OdhadDelky(p, std::size_t(s.Otvoru)));
    Hlavicka(w, s.Otvoru, s.Vymen);
    for (const TBeh& b : behy) {
        Vymena(w, b.Vrtak, info[b.Vrtak], b.Pocet(), &b == &behy.front());
        Otvory(w, X, Y, b);
    }
    Konec(w);
    s.Text = std::move(w.Text);
    return s;
}

} // namespace

std::vector<TPohybZ> PohybyOtvoru(const TProfilGkodu& p) {
    std::vector<TPohybZ> m;
    if (p.VyskaR < p.BezpecnaZ) m.push_back({false, p.VyskaR});
    if (p.Krok > 0) {
        // As LinuxCNC's G83: each peck from the depth reached, the clearance from the last one.
        for (double hloubka = p.VyskaR - p.Krok; hloubka > p.Hloubka; hloubka -= p.Krok) {
            m.push_back({true, hloubka});
            m.push_back({false, p.VyskaR});
            m.push_back({false, hloubka + OdstupKrokuMm});
        }
    }
    m.push_back({true, p.Hloubka});
    m.push_back({false, p.BezpecnaZ});
    return m;
}

TGkod TextGkodu(const std::int32_t* X, const std::int32_t* Y, const std::uint8_t* T, int n,
                const TPrumerVrtaku& prumer, const TProfilGkodu& profil, bool poNastrojich) {
    TGkod vysledek;
    std::array<bool, 256> pouzit{};
    for (int i = 1; i <= n; ++i)
        pouzit[T[i]] = true;
    std::array<TVrtakInfo, 256> info{};
    for (int t = 0; t < 256; ++t) {
        if (!pouzit[std::size_t(t)]) continue;
        double mm = 0;
        if (prumer && prumer(std::uint8_t(t), mm) && Pouzitelny(mm))
            info[std::size_t(t)].Mm = mm;
        else
            vysledek.BezPrumeru.push_back(std::uint8_t(t));
    }
    vysledek.PoNastrojich = poNastrojich;
    if (!poNastrojich) {
        std::vector<TBeh> behy;
        for (int i = 1; i <= n; ++i) {
            if (i == 1 || T[i] != T[i - 1]) behy.push_back({.Vrtak = T[i], .Od = i, .Do = i, .Radky = {}});
            ++behy.back().Do;
        }
        vysledek.Soubory.push_back(Program(X, Y, profil, behy, info));
        return vysledek;
    }
    // One file per drill, in the order the drills first come; each drill's holes in table order.
    std::array<int, 256> soubor;
    soubor.fill(-1);
    std::vector<TBeh> behy;
    for (int i = 1; i <= n; ++i) {
        int& k = soubor[T[i]];
        if (k < 0) {
            k = int(behy.size());
            behy.push_back({.Vrtak = T[i], .Od = 0, .Do = 0, .Radky = {}});
        }
        behy[std::size_t(k)].Radky.push_back(i);
    }
    for (const TBeh& b : behy) {
        TSouborGkodu s = Program(X, Y, profil, {b}, info);
        s.Vrtak = b.Vrtak;
        s.PrumerMm = info[b.Vrtak].Mm;
        vysledek.Soubory.push_back(std::move(s));
    }
    return vysledek;
}

QString JmenoSouboruNastroje(const QString& cesta, const TSouborGkodu& soubor, TPostprocesor post) {
    const QFileInfo info(cesta);
    const QString zaklad = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    const QString pripona =
        info.suffix().isEmpty() ? QString::fromLatin1(PostprocesorGkodu(post).Pripona) : info.suffix();
    QString jmeno = zaklad + QStringLiteral("-T%1").arg(int(soubor.Vrtak), 2, 10, QLatin1Char('0'));
    if (soubor.PrumerMm) jmeno += QLatin1Char('-') + CisloNaText(2, *soubor.PrumerMm) + QStringLiteral("mm");
    return QDir(info.path()).filePath(jmeno + QLatin1Char('.') + pripona);
}

QStringList SouboryGkodu(const QString& cesta, const TGkod& gkod, TPostprocesor post) {
    if (!gkod.PoNastrojich) return {cesta};
    QStringList cesty;
    for (const TSouborGkodu& s : gkod.Soubory)
        cesty << JmenoSouboruNastroje(cesta, s, post);
    return cesty;
}

QString VystupJeVstupem(const QStringList& vystupy, const std::vector<std::pair<QString, QString>>& vstupy) {
    for (const QString& vystup : vystupy)
        for (const auto& [vstup, co] : vstupy)
            if (StejnySoubor(vystup, vstup))
                return QStringLiteral("Soubor %1 nelze uložit: program z něj čte %2 a G-kód by jej přepsal. "
                                      "Zvolte jiný výstup.")
                    .arg(QDir::toNativeSeparators(vystup), co);
    return {};
}

QString ZapisSouboryGkodu(const QStringList& cesty, const TGkod& gkod) {
    std::vector<TSouborKZapisu> soubory;
    for (qsizetype i = 0; i < cesty.size(); ++i)
        soubory.push_back({cesty[i], gkod.Soubory.at(std::size_t(i)).Text});
    TVolbyZapisu volby;
    volby.DruhSouboru = QStringLiteral("G-kódu");
    return ZapisSouboryBezpecne(soubory, volby);
}

QString ZapisGkod(const QString& cesta, const TPrumerVrtaku& prumer, const TProfilGkodu& profil,
                  std::vector<std::uint8_t>& bezPrumeru, QStringList& zapsane) {
    const int n = std::clamp(PocetOtvoru, 0, KapacitaOtvoru);
    TGkod g =
        TextGkodu(OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), n, prumer, profil, profil.PoNastrojich);
    bezPrumeru = std::move(g.BezPrumeru);
    const QStringList cesty = SouboryGkodu(cesta, g, profil.Post);
    const QString chyba = ZapisSouboryGkodu(cesty, g);
    if (chyba.isEmpty()) zapsane = cesty;
    return chyba;
}

QString TextBezPrumeruGkodu(const std::vector<std::uint8_t>& bezPrumeru) {
    QStringList vrtaky;
    for (std::uint8_t t : bezPrumeru)
        vrtaky << QStringLiteral("T ") + QString::number(t);
    if (vrtaky.size() == 1)
        return QStringLiteral("Vrták %1 nemá zadaný použitelný průměr; výzva k jeho výměně v G-kódu průměr "
                              "neuvádí.")
            .arg(vrtaky.first());
    return QStringLiteral("Vrtáky %1 nemají zadaný použitelný průměr; výzvy k jejich výměně v G-kódu průměr "
                          "neuvádějí.")
        .arg(vrtaky.join(QStringLiteral(", ")));
}
