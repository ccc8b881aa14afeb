#include "Dirkomat_ParametryVrtacky.h"

#include "Dirkomat_Poject.h"
#include "ZapisNastaveni.h"

#include <QLocale>
#include <QSettings>

TProfilStroje ProfilVrtacky;
TParametryVrtackyForm* ParametryVrtackyForm = nullptr;

void NactiProfilVrtacky() {
    QSettings nastaveni;
    ProfilVrtacky = NactiProfil(nastaveni);
}

QString UlozProfilVrtacky() {
    QSettings nastaveni;
    return ZmenNastaveni(nastaveni, [](QSettings& kopie) {
        UlozProfil(kopie, ProfilVrtacky);
        return QString();
    });
}

TParametryVrtackyForm::TParametryVrtackyForm() {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setObjectName(QStringLiteral("ParametryVrtackyForm"));
    SetCaption(QStringLiteral("Parametry vrtačky"));

    // One line per value: its text, the box, the unit; the two choices as check boxes.
    constexpr int kVlevo = 10, kBox = 190, kSirkaBoxu = 80, kJednotka = kBox + kSirkaBoxu + 6;
    int top = 10;
    auto radek = [&](const char* name, const QString& text, const QString& jednotka,
                     const QString& pristupne) {
        auto* popis = new TLabel(text);
        popis->setToolTip(pristupne);
        Place(popis, kVlevo, top + 3, kBox - kVlevo - 4, 17);
        auto* box = new TEdit;
        box->setObjectName(QString::fromLatin1(name));
        box->setAccessibleName(pristupne);
        popis->setBuddy(box);
        Place(box, kBox, top, kSirkaBoxu, 22);
        Place(new TLabel(jednotka), kJednotka, top + 3, 50, 17);
        top += 28;
        return box;
    };
    auto volba = [&](const char* name, const QString& text) {
        auto* c = new TCheckBox(text);
        c->setObjectName(QString::fromLatin1(name));
        Place(c, kVlevo, top, 320, 22);
        top += 28;
        return c;
    };
    RychlostX = radek("RychlostX", QStringLiteral("&Rychlost posuvu X :"), QStringLiteral("mm/min"),
                      QStringLiteral("Rychlost posuvu X v mm/min"));
    RychlostY = radek("RychlostY", QStringLiteral("Rychlost &posuvu Y :"), QStringLiteral("mm/min"),
                      QStringLiteral("Rychlost posuvu Y v mm/min"));
    ZrychleniX = radek("ZrychleniX", QStringLiteral("Zrychlení &X :"), QStringLiteral("mm/s²"),
                       QStringLiteral("Zrychlení X v mm/s²"));
    ZrychleniY = radek("ZrychleniY", QStringLiteral("Zrychl&ení Y :"), QStringLiteral("mm/s²"),
                       QStringLiteral("Zrychlení Y v mm/s²"));
    SoucasnyPohyb =
        volba("SoucasnyPohyb", QStringLiteral("Osy X a Y jedou &současně (jinak jedna po druhé)"));
    CasOtvoru = radek("CasOtvoru", QStringLiteral("Čas na o&tvor :"), QStringLiteral("s"),
                      QStringLiteral("Čas na otvor (dolů, vrtání, nahoru) v sekundách"));
    CasVymeny = radek("CasVymeny", QStringLiteral("Čas &výměny nástroje :"), QStringLiteral("s"),
                      QStringLiteral("Čas výměny nástroje v sekundách"));
    NavratDoNuly = volba("NavratDoNuly", QStringLiteral("Na konci &návrat do nulového bodu"));

    top += 6;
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
    Vychozi->OnClick = [this] { Nastav(TProfilStroje{}); };
    Place(Vychozi, 214, top, 126, 27);

    SetClientSize(350, top + 37);
    setFixedSize(size());
    OnShow = [this] {
        CentreOn(DirkomatForm);
        RychlostX->setFocus();
        RychlostX->selectAll();
    };
}

TEdit* TParametryVrtackyForm::Box(TPolozkaProfilu p) const {
    switch (p) {
    case TPolozkaProfilu::RychlostX:
        return RychlostX;
    case TPolozkaProfilu::RychlostY:
        return RychlostY;
    case TPolozkaProfilu::ZrychleniX:
        return ZrychleniX;
    case TPolozkaProfilu::ZrychleniY:
        return ZrychleniY;
    case TPolozkaProfilu::CasOtvoru:
        return CasOtvoru;
    case TPolozkaProfilu::CasVymeny:
        return CasVymeny;
    default:
        return nullptr;
    }
}

void TParametryVrtackyForm::Nastav(const TProfilStroje& p) {
    m_profil = p;
    // The regional decimal separator, no digit grouping; either separator is read back.
    QLocale mistni;
    mistni.setNumberOptions(QLocale::OmitGroupSeparator);
    auto text = [&](double v) { return mistni.toString(v, 'g', QLocale::FloatingPointShortest); };
    RychlostX->SetText(text(p.RychlostX));
    RychlostY->SetText(text(p.RychlostY));
    ZrychleniX->SetText(text(p.ZrychleniX));
    ZrychleniY->SetText(text(p.ZrychleniY));
    SoucasnyPohyb->SetChecked(p.SoucasnyPohyb);
    CasOtvoru->SetText(text(p.CasOtvoru));
    CasVymeny->SetText(text(p.CasVymeny));
    NavratDoNuly->SetChecked(p.NavratDoNuly);
}

bool TParametryVrtackyForm::Precti(TProfilStroje& p) {
    TProfilStroje novy;
    novy.SoucasnyPohyb = SoucasnyPohyb->Checked();
    novy.NavratDoNuly = NavratDoNuly->Checked();
    struct {
        TPolozkaProfilu Polozka;
        double TProfilStroje::*Hodnota;
    } const cisla[] = {
        {TPolozkaProfilu::RychlostX, &TProfilStroje::RychlostX},
        {TPolozkaProfilu::RychlostY, &TProfilStroje::RychlostY},
        {TPolozkaProfilu::ZrychleniX, &TProfilStroje::ZrychleniX},
        {TPolozkaProfilu::ZrychleniY, &TProfilStroje::ZrychleniY},
        {TPolozkaProfilu::CasOtvoru, &TProfilStroje::CasOtvoru},
        {TPolozkaProfilu::CasVymeny, &TProfilStroje::CasVymeny},
    };
    auto odmitni = [&](TPolozkaProfilu polozka, const QString& zprava) {
        MessageDlg(zprava, mtError, mbOK);
        TEdit* box = Box(polozka);
        box->setFocus();
        box->selectAll();
        return false;
    };
    for (const auto& c : cisla) {
        const auto v = CisloZTextu(Box(c.Polozka)->Text());
        if (!v)
            return odmitni(c.Polozka,
                           QStringLiteral("Hodnota „%1“ není číslo.").arg(NazevPolozky(c.Polozka)));
        novy.*c.Hodnota = *v;
        // The first box that breaks a rule is named, in the dialog's order.
        TProfilStroje jen;
        jen.*c.Hodnota = *v;
        if (const auto chyba = ChybaProfilu(jen)) return odmitni(c.Polozka, *chyba);
    }
    p = novy;
    return true;
}

void TParametryVrtackyForm::BitBtn1Click() {
    TProfilStroje p;
    if (!Precti(p)) return;
    m_profil = p;
    if (Modal())
        SetModalResult(mrOk);
    else
        Close();
}

void TDirkomatForm::Parametryvrtaky1Click() {
    ParametryVrtackyForm->Nastav(ProfilVrtacky);
    if (ParametryVrtackyForm->ShowModal() != mrOk) return;
    ProfilVrtacky = ParametryVrtackyForm->Profil();
    // The profile holds for this run even where the settings file cannot take it; the box says why.
    if (const QString chyba = UlozProfilVrtacky(); !chyba.isEmpty()) MessageDlg(chyba, mtError, mbOK);
    ObnovCasPrace();
}
