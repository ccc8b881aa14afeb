#include "Dirkomat_ParametryGkodu.h"

#include "Dirkomat_Poject.h"
#include "PostprocesoryGkodu.h"
#include "ProfilStroje.h"
#include "ZapisNastaveni.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLocale>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

TProfilGkodu ProfilGkodu;
bool OdhadCasuGkodu = false;
TParametryGkoduForm* ParametryGkoduForm = nullptr;

namespace {
const QString kKlicOdhadu = QStringLiteral("ProfilGkodu/odhad_casu");

bool JeVyber(TPolozkaGkodu p) {
    return p == TPolozkaGkodu::Post || p == TPolozkaGkodu::Jednotky || p == TPolozkaGkodu::Mach3G4;
}

// The pages' titles; their access keys and the buttons' (O, Z, C) are taken on every page.
constexpr std::array<const char*, TParametryGkoduForm::kStranek> NazvyStranek{
    "&Program", "&Vrtání", "Vý&měna a sonda", "&Konec a posun"};

struct TPopisek {
    const char* Text; // the field's name with its access key, unique on its page
    int Stranka;
};

// In the order of TPolozkaGkodu.
constexpr std::array<TPopisek, std::size_t(TPolozkaGkodu::Pocet)> Popisky{{
    {"Pos&tprocesor", 0},
    {"&Jednotky programu", 0},
    {"&Hloubka vrtání (mm)", 1},
    {"&Bezpečná výška Z (mm)", 1},
    {"Výška &R: nájezd a návrat mezi kroky (mm)", 1},
    {"Hloubk&a kroku (mm)", 1},
    {"Pos&uv vrtání (mm/min)", 1},
    {"R&ychloposuv (mm/min)", 1},
    {"Otáčky vře&tena (ot/min)", 1},
    {"Otáčky po&dle vrtáků", 1},
    {"Prod&leva po roztočení (s)", 1},
    {"Výmě&na nástroje příkazem M6", 0},
    {"Polohy ve st&rojních souřadnicích (G53)", 0},
    {"Výška výměny &nástroje Z (mm)", 2},
    {"Poloha výměny &X (mm)", 2},
    {"Poloha výměny &Y (mm)", 2},
    {"Měření délky nástroje &sondou (G38.2)", 2},
    {"Po&loha sondy X (mm)", 2},
    {"Poloh&a sondy Y (mm)", 2},
    {"Výška son&dy Z (mm)", 2},
    {"Nejn&ižší Z při měření (mm)", 2},
    {"Pos&uv měření (mm/min)", 2},
    {"Poloha na konci &X (mm)", 3},
    {"Poloha na konci &Y (mm)", 3},
    {"Posun o&tvorů X (mm)", 3},
    {"Posu&n otvorů Y (mm)", 3},
    {"Kom&entáře u výměn nástroje", 0},
    {"&Soubor pro každý nástroj", 0},
    {"Jednotka &G4 P u Mach3", 0},
}};
} // namespace

QString PopisekPolozkyGkodu(TPolozkaGkodu p) {
    return QString::fromUtf8(Popisky.at(std::size_t(p)).Text);
}

int StrankaPolozkyGkodu(TPolozkaGkodu p) {
    return Popisky.at(std::size_t(p)).Stranka;
}

QString NazevStrankyGkodu(int stranka) {
    return QString::fromUtf8(NazvyStranek.at(std::size_t(stranka)));
}

void NactiNastaveniGkodu() {
    QSettings nastaveni;
    ProfilGkodu = ProfilGkoduZNastaveni(nastaveni);
    OdhadCasuGkodu = nastaveni.value(kKlicOdhadu, false).toBool();
}

QString UlozNastaveniGkodu() {
    QSettings nastaveni;
    return ZmenNastaveni(nastaveni, [](QSettings& kopie) {
        UlozProfilGkodu(kopie, ProfilGkodu);
        kopie.setValue(kKlicOdhadu, OdhadCasuGkodu);
        return QString();
    });
}

TParametryGkoduForm::TParametryGkoduForm() {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setObjectName(QStringLiteral("ParametryGkoduForm"));
    SetCaption(QStringLiteral("Parametry G-kódu"));

    // Four pages of one line per field: its name and its control. The widest name sets the
    // column of the controls, so that no name is cut.
    Stranky = new QTabWidget;
    Stranky->setObjectName(QStringLiteral("Stranky"));
    std::array<QWidget*, kStranek> stranky{};
    for (int s = 0; s < kStranek; ++s) {
        stranky[std::size_t(s)] = new QWidget;
        Stranky->addTab(stranky[std::size_t(s)], QString::fromUtf8(NazvyStranek[std::size_t(s)]));
    }
    const QFontMetrics metriky(font());
    int sirkaPopisu = 0;
    for (int i = 0; i < int(TPolozkaGkodu::Pocet); ++i)
        if (!PrepinacPolozky(m_profil, TPolozkaGkodu(i)))
            sirkaPopisu = std::max(
                sirkaPopisu,
                metriky.horizontalAdvance(PopisekPolozkyGkodu(TPolozkaGkodu(i)).remove(QLatin1Char('&')) +
                                          QStringLiteral(" :")));
    const int kPopis = sirkaPopisu + 12, kSirka = 170, kRadek = 28;
    std::array<int, kStranek> radky{};
    auto umisti = [&](int stranka, QWidget* w, int x, int sirka, int vyska, int dolu = 0) {
        w->setParent(stranky[std::size_t(stranka)]);
        w->setGeometry(10 + x, 10 + radky[std::size_t(stranka)] * kRadek + dolu, sirka, vyska);
    };
    for (int i = 0; i < int(TPolozkaGkodu::Pocet); ++i) {
        const auto polozka = TPolozkaGkodu(i);
        const int stranka = StrankaPolozkyGkodu(polozka);
        const QString nazev = NazevPolozkyGkodu(polozka);
        const QString popisek = PopisekPolozkyGkodu(polozka);
        const QString jmeno = QString::fromLatin1(KlicPolozkyGkodu(polozka));
        TProfilGkodu vzor;
        QWidget* pole = nullptr;
        if (PrepinacPolozky(vzor, polozka)) {
            auto* c = new TCheckBox(popisek);
            umisti(stranka, c, 0, kPopis + kSirka, 22);
            pole = c;
        } else {
            auto* popis = new TLabel(popisek + QStringLiteral(" :"));
            umisti(stranka, popis, 0, kPopis - 4, 17, 3);
            if (JeVyber(polozka)) {
                auto* c = new QComboBox;
                if (polozka == TPolozkaGkodu::Post)
                    for (int p = 0; p < int(TPostprocesor::Pocet); ++p)
                        c->addItem(NazevPostprocesoru(TPostprocesor(p)));
                else if (polozka == TPolozkaGkodu::Jednotky)
                    c->addItems({QStringLiteral("milimetry (G21)"), QStringLiteral("palce (G20)")});
                else
                    c->addItems({QStringLiteral("milisekundy"), QStringLiteral("sekundy")});
                pole = c;
            } else {
                pole = new TEdit;
            }
            popis->setBuddy(pole);
            umisti(stranka, pole, kPopis, kSirka, 22);
        }
        ++radky[std::size_t(stranka)];
        pole->setObjectName(jmeno);
        pole->setAccessibleName(nazev);
        m_pole[std::size_t(i)] = pole;
    }
    Box(TPolozkaGkodu::OtackyVrtaku)->setToolTip(QStringLiteral("Například T1=15000, T5=9000"));
    Box(TPolozkaGkodu::OtackyVrtaku)->setPlaceholderText(QStringLiteral("T1=15000, T5=9000"));

    OdhadCasu = new TCheckBox(QStringLiteral("Č&as práce ve stavovém řádku podle G-kódu"));
    OdhadCasu->setObjectName(QStringLiteral("OdhadCasu"));
    umisti(0, OdhadCasu, 0, kPopis + kSirka, 22, 8);
    ++radky[0];

    // What the chosen post or the probe's switch leaves unused is shown disabled.
    const auto zavislosti = [this] { PovolZavislaPole(); };
    connect(Vyber(TPolozkaGkodu::Post), &QComboBox::currentIndexChanged, this, zavislosti);
    connect(Volba(TPolozkaGkodu::Sonda), &QCheckBox::toggled, this, zavislosti);

    const int vyskaStranky = 20 + *std::max_element(radky.begin(), radky.end()) * kRadek + 8;
    const int sirka = 20 + kPopis + kSirka + 24;
    // The tab bar above the pages.
    const int vyskaListy = Stranky->tabBar()->sizeHint().height() + 6;
    Place(Stranky, 10, 10, sirka, vyskaStranky + vyskaListy);
    int top = 10 + vyskaStranky + vyskaListy + 12;

    BitBtn1 = new TBitBtn(QStringLiteral("&OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    Place(BitBtn1, 10, top, 85, 27);
    BitBtn2 = new TBitBtn(QStringLiteral("&Zrušit"), this, mrCancel);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    Place(BitBtn2, 102, top, 85, 27);
    Vychozi = new TBitBtn(QStringLiteral("Vý&chozí hodnoty"), this);
    Vychozi->setObjectName(QStringLiteral("Vychozi"));
    Vychozi->OnClick = [this] { Nastav(TProfilGkodu{}, OdhadCasu->Checked()); };
    Place(Vychozi, 214, top, 126, 27);

    SetClientSize(sirka + 20, top + 37);
    setFixedSize(size());
    OnShow = [this] {
        CentreOn(DirkomatForm);
        Stranky->setCurrentIndex(0);
        Vyber(TPolozkaGkodu::Post)->setFocus();
    };
}

void TParametryGkoduForm::PovolZavislaPole() {
    const auto post = TPostprocesor(
        std::clamp(Vyber(TPolozkaGkodu::Post)->currentIndex(), 0, int(TPostprocesor::Pocet) - 1));
    // The probe's switch stays enabled on every post: a post that cannot probe refuses it by name.
    const bool sonda = Volba(TPolozkaGkodu::Sonda)->Checked();
    for (const TPolozkaGkodu p : {TPolozkaGkodu::SondaX, TPolozkaGkodu::SondaY, TPolozkaGkodu::SondaVyska,
                                  TPolozkaGkodu::SondaHloubka, TPolozkaGkodu::SondaPosuv})
        m_pole.at(std::size_t(p))->setEnabled(sonda);
    Volba(TPolozkaGkodu::M6)->setEnabled(PostprocesorGkodu(post).M6);
    Vyber(TPolozkaGkodu::Mach3G4)->setEnabled(post == TPostprocesor::Mach3);
}

QComboBox* TParametryGkoduForm::Vyber(TPolozkaGkodu p) const {
    return dynamic_cast<QComboBox*>(m_pole.at(std::size_t(p)));
}

TCheckBox* TParametryGkoduForm::Volba(TPolozkaGkodu p) const {
    return dynamic_cast<TCheckBox*>(m_pole.at(std::size_t(p)));
}

TEdit* TParametryGkoduForm::Box(TPolozkaGkodu p) const {
    return dynamic_cast<TEdit*>(m_pole.at(std::size_t(p)));
}

void TParametryGkoduForm::Nastav(const TProfilGkodu& profil, bool odhad) {
    m_profil = profil;
    m_odhad = odhad;
    TProfilGkodu p = profil;
    // The regional decimal separator, no digit grouping; either separator is read back.
    QLocale mistni;
    mistni.setNumberOptions(QLocale::OmitGroupSeparator);
    for (int i = 0; i < int(TPolozkaGkodu::Pocet); ++i) {
        const auto polozka = TPolozkaGkodu(i);
        if (const double* v = CisloPolozky(p, polozka))
            Box(polozka)->SetText(mistni.toString(*v, 'f', QLocale::FloatingPointShortest));
        else if (const bool* b = PrepinacPolozky(p, polozka))
            Volba(polozka)->SetChecked(*b);
    }
    Vyber(TPolozkaGkodu::Post)->setCurrentIndex(int(p.Post));
    Vyber(TPolozkaGkodu::Jednotky)->setCurrentIndex(p.Palce ? 1 : 0);
    Vyber(TPolozkaGkodu::Mach3G4)->setCurrentIndex(p.Mach3G4Ms ? 0 : 1);
    Box(TPolozkaGkodu::OtackyVrtaku)->SetText(TextOtacekVrtaku(p.OtackyVrtaku));
    OdhadCasu->SetChecked(odhad);
    PovolZavislaPole();
}

bool TParametryGkoduForm::Precti(TProfilGkodu& vysledek) {
    TProfilGkodu p;
    p.Post = TPostprocesor(
        std::clamp(Vyber(TPolozkaGkodu::Post)->currentIndex(), 0, int(TPostprocesor::Pocet) - 1));
    p.Palce = Vyber(TPolozkaGkodu::Jednotky)->currentIndex() == 1;
    p.Mach3G4Ms = Vyber(TPolozkaGkodu::Mach3G4)->currentIndex() != 1;
    // The first box that is no value of its field, in the dialog's order.
    std::optional<TChybaGkodu> prvni;
    for (int i = 0; i < int(TPolozkaGkodu::Pocet) && !prvni; ++i) {
        const auto polozka = TPolozkaGkodu(i);
        const QString nazev = QStringLiteral("„") + NazevPolozkyGkodu(polozka) + QStringLiteral("“");
        if (double* v = CisloPolozky(p, polozka)) {
            const auto c = CisloZTextu(Box(polozka)->Text());
            if (!c)
                prvni = TChybaGkodu{polozka, QStringLiteral("Hodnota %1 není číslo.").arg(nazev)};
            else
                *v = *c;
        } else if (bool* b = PrepinacPolozky(p, polozka)) {
            *b = Volba(polozka)->Checked();
        } else if (polozka == TPolozkaGkodu::OtackyVrtaku) {
            QString chyba;
            if (!OtackyVrtakuZTextu(Box(polozka)->Text(), p.OtackyVrtaku, chyba))
                prvni = TChybaGkodu{polozka, QStringLiteral("Hodnota %1: %2.").arg(nazev, chyba)};
        }
    }
    // A rule of the profile broken by a field before that one is named first.
    const auto pravidlo = ChybaProfiluGkodu(p);
    if (pravidlo && (!prvni || int(pravidlo->Polozka) < int(prvni->Polozka))) prvni = pravidlo;
    if (prvni) {
        MessageDlg(prvni->Zprava, mtError, mbOK);
        QWidget* pole = m_pole.at(std::size_t(prvni->Polozka));
        Stranky->setCurrentIndex(StrankaPolozkyGkodu(prvni->Polozka));
        pole->setFocus();
        if (TEdit* box = Box(prvni->Polozka)) box->selectAll();
        return false;
    }
    vysledek = p;
    return true;
}

void TParametryGkoduForm::BitBtn1Click() {
    TProfilGkodu p;
    if (!Precti(p)) return;
    m_profil = p;
    m_odhad = OdhadCasu->Checked();
    if (Modal())
        SetModalResult(mrOk);
    else
        Close();
}

void TDirkomatForm::ParametryGkodu1Click() {
    ParametryGkoduForm->Nastav(ProfilGkodu, OdhadCasuGkodu);
    if (ParametryGkoduForm->ShowModal() != mrOk) return;
    ProfilGkodu = ParametryGkoduForm->Profil();
    OdhadCasuGkodu = ParametryGkoduForm->Odhad();
    // The profile holds for this run even where the settings file cannot take it; the box says why.
    if (const QString chyba = UlozNastaveniGkodu(); !chyba.isEmpty()) MessageDlg(chyba, mtError, mbOK);
    ObnovCasPrace();
}
