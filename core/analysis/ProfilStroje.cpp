#include "ProfilStroje.h"

#include "ChybySouboru.h"
#include "SouborIni.h"

#include <QByteArray>
#include <QLocale>
#include <QSettings>

#include <array>
#include <cmath>

namespace {

struct TPopisPolozky {
    const char* Nazev; // UTF-8
    const char* Klic;
};

constexpr std::array<TPopisPolozky, std::size_t(TPolozkaProfilu::Pocet)> Polozky{{
    {"Rychlost posuvu X (mm/min)", "rychlost_x"},
    {"Rychlost posuvu Y (mm/min)", "rychlost_y"},
    {"Zrychlení X (mm/s²)", "zrychleni_x"},
    {"Zrychlení Y (mm/s²)", "zrychleni_y"},
    {"Osy X a Y jedou současně", "soucasny_pohyb"},
    {"Čas na otvor (s)", "cas_otvoru"},
    {"Čas výměny nástroje (s)", "cas_vymeny"},
    {"Návrat do nulového bodu na konci", "navrat_do_nuly"},
}};

double* Cislo(TProfilStroje& profil, TPolozkaProfilu p) {
    switch (p) {
    case TPolozkaProfilu::RychlostX:
        return &profil.RychlostX;
    case TPolozkaProfilu::RychlostY:
        return &profil.RychlostY;
    case TPolozkaProfilu::ZrychleniX:
        return &profil.ZrychleniX;
    case TPolozkaProfilu::ZrychleniY:
        return &profil.ZrychleniY;
    case TPolozkaProfilu::CasOtvoru:
        return &profil.CasOtvoru;
    case TPolozkaProfilu::CasVymeny:
        return &profil.CasVymeny;
    default:
        return nullptr;
    }
}

bool* Prepinac(TProfilStroje& profil, TPolozkaProfilu p) {
    if (p == TPolozkaProfilu::SoucasnyPohyb) return &profil.SoucasnyPohyb;
    if (p == TPolozkaProfilu::NavratDoNuly) return &profil.NavratDoNuly;
    return nullptr;
}

// Speeds and accelerations divide: they must lie above zero. Times only add up.
bool MusiBytKladna(TPolozkaProfilu p) {
    return p == TPolozkaProfilu::RychlostX || p == TPolozkaProfilu::RychlostY ||
           p == TPolozkaProfilu::ZrychleniX || p == TPolozkaProfilu::ZrychleniY;
}

// The most a machine plausibly has: beyond it a value is a typing or file error (a tool change of
// 10⁹ s), which would make every job time absurd.
double Nejvyse(TPolozkaProfilu p) {
    switch (p) {
    case TPolozkaProfilu::RychlostX:
    case TPolozkaProfilu::RychlostY:
        return 100000; // mm/min: 100 m/min
    case TPolozkaProfilu::ZrychleniX:
    case TPolozkaProfilu::ZrychleniY:
        return 100000; // mm/s²: about 10 g
    case TPolozkaProfilu::CasOtvoru:
        return 600; // s
    case TPolozkaProfilu::CasVymeny:
        return 3600; // s
    default:
        return 0;
    }
}

std::optional<QString> ChybaHodnoty(TPolozkaProfilu p, double v) {
    const QString nazev = QStringLiteral("„") + NazevPolozky(p) + QStringLiteral("“");
    if (!std::isfinite(v)) return QStringLiteral("Hodnota %1 není číslo.").arg(nazev);
    if (MusiBytKladna(p) && !(v > 0)) return QStringLiteral("Hodnota %1 musí být větší než nula.").arg(nazev);
    if (!MusiBytKladna(p) && v < 0) return QStringLiteral("Hodnota %1 nesmí být záporná.").arg(nazev);
    if (v > Nejvyse(p))
        return MusiBytKladna(p)
                   ? QStringLiteral("Hodnota %1 musí být větší než nula a nejvýše %2.")
                         .arg(nazev)
                         .arg(Nejvyse(p))
                   : QStringLiteral("Hodnota %1 musí být od 0 do %2.").arg(nazev).arg(Nejvyse(p));
    return std::nullopt;
}

std::optional<bool> PrepinacZTextu(const QString& text) {
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("ano") || t == QLatin1String("1") || t == QLatin1String("true") ||
        t == QLatin1String("yes"))
        return true;
    if (t == QLatin1String("ne") || t == QLatin1String("0") || t == QLatin1String("false") ||
        t == QLatin1String("no"))
        return false;
    return std::nullopt;
}

} // namespace

QString NazevPolozky(TPolozkaProfilu p) {
    return QString::fromUtf8(Polozky.at(std::size_t(p)).Nazev);
}

const char* KlicPolozky(TPolozkaProfilu p) {
    return Polozky.at(std::size_t(p)).Klic;
}

std::optional<QString> ChybaProfilu(const TProfilStroje& profil) {
    TProfilStroje p = profil;
    for (int i = 0; i < int(TPolozkaProfilu::Pocet); ++i) {
        const auto polozka = TPolozkaProfilu(i);
        if (const double* v = Cislo(p, polozka))
            if (auto chyba = ChybaHodnoty(polozka, *v)) return chyba;
    }
    return std::nullopt;
}

std::optional<double> CisloZTextu(const QString& text) {
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // Only the plain decimal forms: no hexadecimal, no "inf" or "nan", no grouping.
    for (const QChar c : t)
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('.') && c != QLatin1Char('-') &&
            c != QLatin1Char('+') && c != QLatin1Char('e') && c != QLatin1Char('E'))
            return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

bool ProfilZIni(const QByteArray& text, TProfilStroje& profil, QString& chyba) {
    TProfilStroje p = profil;
    TPopisIni popis;
    popis.Sekce = QStringLiteral("vrtacka");
    popis.CoJeSoubor = QStringLiteral("souboru profilu");
    popis.PocetKlicu = int(TPolozkaProfilu::Pocet);
    popis.IndexKlice = [](const QString& klic) {
        for (int i = 0; i < int(TPolozkaProfilu::Pocet); ++i)
            if (klic == QLatin1String(Polozky[std::size_t(i)].Klic)) return i;
        return -1;
    };
    popis.Hodnota = [&p](int index, const QString& klic, const QString& hodnota, QString& proc) {
        const auto polozka = TPolozkaProfilu(index);
        if (bool* b = Prepinac(p, polozka)) {
            const auto v = PrepinacZTextu(hodnota);
            if (!v) {
                proc = QStringLiteral("hodnota „%1“ klíče „%2“ (%3) má být ano, nebo ne.")
                           .arg(hodnota, klic, NazevPolozky(polozka));
                return false;
            }
            *b = *v;
            return true;
        }
        const auto v = CisloZTextu(hodnota);
        if (!v) {
            proc = QStringLiteral("hodnota „%1“ klíče „%2“ (%3) není číslo.")
                       .arg(hodnota, klic, NazevPolozky(polozka));
            return false;
        }
        if (auto ch = ChybaHodnoty(polozka, *v)) {
            proc = *ch;
            return false;
        }
        *Cislo(p, polozka) = *v;
        return true;
    };
    std::vector<int> radekKlice;
    if (!CtiIni(text, popis, radekKlice, chyba)) return false;
    profil = p;
    return true;
}

bool NactiProfilZeSouboru(const QString& soubor, TProfilStroje& profil, QString& chyba) {
    QString ch;
    const QByteArray text = CtiMalySoubor(soubor, QStringLiteral("profilu vrtačky"), ch);
    if (!ch.isEmpty()) {
        chyba = ch;
        return false;
    }
    return ProfilZIni(text, profil, chyba);
}

QByteArray ProfilDoIni(const TProfilStroje& profil) {
    TProfilStroje p = profil;
    QByteArray out = "[vrtacka]\n";
    for (int i = 0; i < int(TPolozkaProfilu::Pocet); ++i) {
        const auto polozka = TPolozkaProfilu(i);
        out += KlicPolozky(polozka);
        out += " = ";
        if (const double* v = Cislo(p, polozka))
            out += QByteArray::number(*v, 'g', QLocale::FloatingPointShortest);
        else
            out += *Prepinac(p, polozka) ? "ano" : "ne";
        out += '\n';
    }
    return out;
}

TProfilStroje NactiProfil(QSettings& nastaveni) {
    TProfilStroje p;
    nastaveni.beginGroup(QStringLiteral("ProfilVrtacky"));
    for (int i = 0; i < int(TPolozkaProfilu::Pocet); ++i) {
        const auto polozka = TPolozkaProfilu(i);
        const QString klic = QString::fromLatin1(KlicPolozky(polozka));
        if (!nastaveni.contains(klic)) continue;
        const QVariant v = nastaveni.value(klic);
        if (bool* b = Prepinac(p, polozka)) {
            if (const auto a = PrepinacZTextu(v.toString())) *b = *a;
            continue;
        }
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (ok && !ChybaHodnoty(polozka, d)) *Cislo(p, polozka) = d;
    }
    nastaveni.endGroup();
    return p;
}

void UlozProfil(QSettings& nastaveni, const TProfilStroje& profil) {
    TProfilStroje p = profil;
    nastaveni.beginGroup(QStringLiteral("ProfilVrtacky"));
    for (int i = 0; i < int(TPolozkaProfilu::Pocet); ++i) {
        const auto polozka = TPolozkaProfilu(i);
        const QString klic = QString::fromLatin1(KlicPolozky(polozka));
        if (const double* v = Cislo(p, polozka))
            nastaveni.setValue(klic, *v);
        else
            nastaveni.setValue(klic, *Prepinac(p, polozka));
    }
    nastaveni.endGroup();
}
