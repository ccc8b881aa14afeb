#include "Dirkomat_ParametryGkodu.h"

#include "Dirkomat_Poject.h"
#include "ProfilStroje.h"

#include <QComboBox>
#include <QLocale>
#include <QSettings>

TProfilGkodu ProfilGkodu;
bool OdhadCasuGkodu = false;
TParametryGkoduForm* ParametryGkoduForm = nullptr;

namespace {
const QString kKlicOdhadu = QStringLiteral("ProfilGkodu/odhad_casu");

bool JeVyber(TPolozkaGkodu p) {
    return p == TPolozkaGkodu::Post || p == TPolozkaGkodu::Jednotky || p == TPolozkaGkodu::Mach3G4;
}
} // namespace

void NactiNastaveniGkodu() {
    QSettings nastaveni;
    ProfilGkodu = ProfilGkoduZNastaveni(nastaveni);
    OdhadCasuGkodu = nastaveni.value(kKlicOdhadu, false).toBool();
}

void UlozNastaveniGkodu() {
    QSettings nastaveni;
    UlozProfilGkodu(nastaveni, ProfilGkodu);
    nastaveni.setValue(kKlicOdhadu, OdhadCasuGkodu);
}

TParametryGkoduForm::TParametryGkoduForm() {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setObjectName(QStringLiteral("ParametryGkoduForm"));
    SetCaption(QStringLiteral("Parametry G-kódu"));

    // Two columns of one line per field: its name and its control.
    constexpr int kPopis = 250, kSirka = 130, kSloupec = kPopis + kSirka + 24, kRadku = 15;
    int top = 10;
    for (int i = 0; i < int(TPolozkaGkodu::Pocet); ++i) {
        const auto polozka = TPolozkaGkodu(i);
        const int sloupec = i < kRadku ? 0 : 1;
        const int x = 10 + sloupec * kSloupec, y = 10 + (i % kRadku) * 28;
        const QString nazev = NazevPolozkyGkodu(polozka);
        const QString jmeno = QString::fromLatin1(KlicPolozkyGkodu(polozka));
        TProfilGkodu vzor;
        QWidget* pole = nullptr;
        if (PrepinacPolozky(vzor, polozka)) {
            auto* c = new TCheckBox(nazev);
            Place(c, x, y, kPopis + kSirka, 22);
            pole = c;
        } else {
            auto* popis = new TLabel(nazev + QStringLiteral(" :"));
            Place(popis, x, y + 3, kPopis - 4, 17);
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
            Place(pole, x + kPopis, y, kSirka, 22);
        }
        pole->setObjectName(jmeno);
        pole->setAccessibleName(nazev);
        m_pole[std::size_t(i)] = pole;
        top = std::max(top, y + 28);
    }
    Box(TPolozkaGkodu::OtackyVrtaku)->setToolTip(QStringLiteral("Například T1=15000, T5=9000"));
    Box(TPolozkaGkodu::OtackyVrtaku)->setPlaceholderText(QStringLiteral("T1=15000, T5=9000"));

    OdhadCasu = new TCheckBox(QStringLiteral("Čas práce ve stavovém řádku podle G-kódu"));
    OdhadCasu->setObjectName(QStringLiteral("OdhadCasu"));
    Place(OdhadCasu, 10, top + 4, 2 * kSloupec - 20, 22);
    top += 40;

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

    SetClientSize(2 * kSloupec, top + 37);
    setFixedSize(size());
    OnShow = [this] {
        CentreOn(DirkomatForm);
        Vyber(TPolozkaGkodu::Post)->setFocus();
    };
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
    UlozNastaveniGkodu();
    ObnovCasPrace();
}
