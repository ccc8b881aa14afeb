// The panel (step and repeat), the fit onto measured reference holes and the pin holes for the
// second side: their dialogs and commands. The table work is done by the core's plain functions;
// the commands keep the grid, the drill list, the extents and the view in step, one undo step each.
#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_Panelizace.h"
#include "Dirkomat_Poject.h"
#include "Editace.h"
#include "Historie.h"
#include "Model.h"
#include "PlneniTabulky.h"
#include "UpravyOtvoru.h"

#include <QButtonGroup>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <memory>

TPanelForm* PanelForm = nullptr;
TLicovaniForm* LicovaniForm = nullptr;
TKolikyForm* KolikyForm = nullptr;

namespace {
const QString NejsouData = QStringLiteral("Nejsou načtena žádná data !");

QString Mm(double setiny, int desetin = 2) {
    return CisloNaText(std::uint8_t(desetin), setiny / 100);
}

bool Cislo(const QString& text, double& v) {
    bool ok = false;
    v = TeckaMistoCarky(text.trimmed()).toDouble(&ok);
    return ok && std::isfinite(v);
}

bool CeleCislo(const QString& text, std::int64_t& v) {
    bool ok = false;
    v = text.trimmed().toLongLong(&ok);
    return ok;
}

// Sets a form's pointer for as long as it is shown.
template <class F> struct TUkazany {
    F*& ukazatel;
    TUkazany(F*& u, F* f) : ukazatel(u) { u = f; }
    ~TUkazany() { ukazatel = nullptr; }
};

TLabel* Napis(TForm* f, const QString& text, int x, int y, int w) {
    auto* l = new TLabel(text);
    f->Place(l, x, y + 3, w, 17);
    return l;
}

TEdit* Pole(TForm* f, const char* jmeno, const QString& nazev, int x, int y, int w) {
    auto* e = new TEdit;
    e->setObjectName(QString::fromLatin1(jmeno));
    e->setAccessibleName(nazev);
    f->Place(e, x, y, w, 23);
    return e;
}
} // namespace

bool MmNaSetiny(const QString& text, std::int32_t& setiny) {
    double v = 0;
    if (!Cislo(text, v)) return false;
    const double s = std::round(v * 100);
    if (!(s >= INT32_MIN && s <= INT32_MAX)) return false;
    setiny = std::int32_t(s);
    return true;
}

// ---------------------------------------------------------------------------------------------
TPanelForm::TPanelForm() {
    setWindowFlag(Qt::Dialog);
    setObjectName(QStringLiteral("PanelForm"));
    SetCaption(QStringLiteral("Panel"));
    SetClientSize(330, 262);
    setFixedSize(size());
    Napis(this, QStringLiteral("Řady:"), 12, 12, 110);
    Radky = Pole(this, "Radky", QStringLiteral("Řady"), 130, 12, 70);
    Napis(this, QStringLiteral("Sloupce:"), 12, 40, 110);
    Sloupce = Pole(this, "Sloupce", QStringLiteral("Sloupce"), 130, 40, 70);
    Napis(this, QStringLiteral("Krok X (mm):"), 12, 68, 110);
    KrokX = Pole(this, "KrokX", QStringLiteral("Krok X"), 130, 68, 90);
    Napis(this, QStringLiteral("Krok Y (mm):"), 12, 96, 110);
    KrokY = Pole(this, "KrokY", QStringLiteral("Krok Y"), 130, 96, 90);
    Otocit = new QCheckBox(QStringLiteral("Každou druhou kopii otočit o 90°"));
    Otocit->setObjectName(QStringLiteral("Otocit"));
    Place(Otocit, 12, 124, 300, 20);
    Popis = new TLabel;
    Popis->setObjectName(QStringLiteral("Popis"));
    Popis->setWordWrap(true);
    Popis->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for four lines: the board, and a refusal with how many copies would fit.
    Place(Popis, 12, 148, 306, 76);
    OK = new TBitBtn(QStringLiteral("OK"), this, mrOk);
    OK->setDefault(true);
    Place(OK, 168, 230, 75, 25);
    Storno = new TBitBtn(QStringLiteral("Storno"), this, mrCancel);
    Place(Storno, 248, 230, 75, 25);

    VychoziKrokPanelu(TabulkaOtvoru, PocetOtvoru, false, m_vychoziX[0], m_vychoziY[0]);
    VychoziKrokPanelu(TabulkaOtvoru, PocetOtvoru, true, m_vychoziX[1], m_vychoziY[1]);
    Radky->SetText(QStringLiteral("2"));
    Sloupce->SetText(QStringLiteral("2"));
    KrokX->SetText(Mm(m_vychoziX[0]));
    KrokY->SetText(Mm(m_vychoziY[0]));
    for (TEdit* e : {Radky, Sloupce, KrokX, KrokY})
        connect(e, &QLineEdit::textChanged, this, [this] { Aktualizuj(); });
    connect(Otocit, &QCheckBox::toggled, this, [this](bool otocit) {
        // Steps the user left at their default follow the turned copies' default.
        const int z = otocit ? 0 : 1, na = otocit ? 1 : 0;
        if (KrokX->Text() == Mm(m_vychoziX[z])) KrokX->SetText(Mm(m_vychoziX[na]));
        if (KrokY->Text() == Mm(m_vychoziY[z])) KrokY->SetText(Mm(m_vychoziY[na]));
        Aktualizuj();
    });
    OnShow = [this] { CentreOn(DirkomatForm); };
    Aktualizuj();
}

bool TPanelForm::Parametry(TParametryPanelu& p, QString& chyba) const {
    std::int64_t r = 0, c = 0;
    if (!CeleCislo(Radky->Text(), r) || !CeleCislo(Sloupce->Text(), c) || r < 1 || c < 1 ||
        r > KapacitaOtvoru || c > KapacitaOtvoru) {
        chyba = QStringLiteral("Počet řad a sloupců musí být celé číslo od 1 do %1.").arg(KapacitaOtvoru);
        return false;
    }
    if (!MmNaSetiny(KrokX->Text(), p.KrokX) || !MmNaSetiny(KrokY->Text(), p.KrokY)) {
        chyba = QStringLiteral("Krok musí být číslo v milimetrech.");
        return false;
    }
    p.Radky = std::int32_t(r);
    p.Sloupce = std::int32_t(c);
    p.Otocit = Otocit->isChecked();
    chyba = KontrolyPanelu(TabulkaOtvoru, PocetOtvoru, p);
    return chyba.isEmpty();
}

void TPanelForm::Aktualizuj() {
    const TRozmeryDesky d = RozmeryDesky(TabulkaOtvoru, PocetOtvoru);
    QString text = QStringLiteral("Deska %1 × %2 mm, %3 otvorů. ")
                       .arg(Mm(double(d.Sirka())), Mm(double(d.Vyska())))
                       .arg(PocetOtvoru);
    TParametryPanelu p;
    QString chyba;
    if (Parametry(p, chyba))
        text +=
            QStringLiteral("Panel bude mít %1 otvorů.").arg(std::int64_t(PocetOtvoru) * p.Radky * p.Sloupce);
    else
        text += chyba;
    Popis->SetCaption(text);
    OK->setEnabled(chyba.isEmpty());
}

// ---------------------------------------------------------------------------------------------
TLicovaniForm::TLicovaniForm() {
    setWindowFlag(Qt::Dialog);
    setObjectName(QStringLiteral("LicovaniForm"));
    SetCaption(QStringLiteral("Lícování na referenční otvory"));
    // The columns are as wide as their texts in the dialog's font: the position as wide as one at
    // the ends of the 32-bit range, the measured ones as their headings (and never narrower than a
    // coordinate with its sign needs); the dialog grows with them.
    const QString nadpisX = QStringLiteral("Naměřeno X (mm)"), nadpisY = QStringLiteral("Naměřeno Y (mm)");
    const QString vzitText = QStringLiteral("Z mřížky");
    const QFontMetrics fm(font());
    const int poloha =
        std::max(170, fm.horizontalAdvance(QStringLiteral("X -21474836.48  Y -21474836.48")) + 4);
    const int vzitSirka = std::max(72, fm.horizontalAdvance(vzitText) + 16);
    const int sirka = std::max({105, fm.horizontalAdvance(nadpisX) + 8, fm.horizontalAdvance(nadpisY) + 8});
    const int vzitX = 80 + poloha + 6, mx = vzitX + vzitSirka + 8, my = mx + sirka + 6,
              vpravo = my + sirka + 12;
    SetClientSize(vpravo, 372);
    setFixedSize(size());
    Napis(this, QStringLiteral("Otvor č."), 12, 8, 60);
    Napis(this, QStringLiteral("Poloha v datech (mm)"), 80, 8, poloha);
    Napis(this, nadpisX, mx, 8, sirka);
    Napis(this, nadpisY, my, 8, sirka);
    for (int r = 0; r < Radku; ++r) {
        const int y = 32 + 30 * r;
        const QString n = QString::number(r + 1);
        Otvor[std::size_t(r)] = Pole(this, "", QStringLiteral("Otvor ") + n, 12, y, 60);
        Otvor[std::size_t(r)]->setObjectName(QStringLiteral("Otvor") + n);
        Poloha[std::size_t(r)] = Napis(this, QString(), 80, y, poloha);
        auto* vzit = new TBitBtn(vzitText, this);
        vzit->setObjectName(QStringLiteral("Vzit") + n);
        vzit->setToolTip(QStringLiteral("Vezme otvor vybraný v mřížce souřadnic"));
        Place(vzit, vzitX, y, vzitSirka, 23);
        Vzit[std::size_t(r)] = vzit;
        vzit->OnClick = [this, r] {
            const int radek = DirkomatForm->Souradnice->Row();
            if (radek >= 1 && radek <= PocetOtvoru) Otvor[std::size_t(r)]->SetText(QString::number(radek));
        };
        MX[std::size_t(r)] = Pole(this, "", QStringLiteral("Naměřeno X ") + n, mx, y, sirka);
        MX[std::size_t(r)]->setObjectName(QStringLiteral("MX") + n);
        MY[std::size_t(r)] = Pole(this, "", QStringLiteral("Naměřeno Y ") + n, my, y, sirka);
        MY[std::size_t(r)]->setObjectName(QStringLiteral("MY") + n);
        for (TEdit* e : {Otvor[std::size_t(r)], MX[std::size_t(r)], MY[std::size_t(r)]})
            connect(e, &QLineEdit::textChanged, this, [this] { Aktualizuj(); });
    }
    auto* pozn = Napis(this,
                       QStringLiteral("Dva otvory: posun, otočení a měřítko. Tři: afinní lícování. "
                                      "Čtvrtý otvor je kontrolou."),
                       12, 152, vpravo - 24);
    pozn->setWordWrap(true);
    Vysledek = new TLabel;
    Vysledek->setObjectName(QStringLiteral("Vysledek"));
    Vysledek->setWordWrap(true);
    Vysledek->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Vysledek->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Place(Vysledek, 12, 178, vpravo - 24, 152);
    OK = new TBitBtn(QStringLiteral("OK"), this, mrOk);
    OK->setDefault(true);
    Place(OK, vpravo - 168, 340, 75, 25);
    Storno = new TBitBtn(QStringLiteral("Storno"), this, mrCancel);
    Place(Storno, vpravo - 87, 340, 75, 25);

    // The holes selected in the drawing, in their order, else the grid's current row.
    int r = 0;
    for (std::int32_t i = 1; i <= PocetOtvoru && r < Radku; ++i)
        if (OtvorVybran[std::size_t(i)] != 0 && OtvorZobrazen[std::size_t(i)] != 0)
            Otvor[std::size_t(r++)]->SetText(QString::number(i));
    if (r == 0 && DirkomatForm->Souradnice->Row() >= 1 && DirkomatForm->Souradnice->Row() <= PocetOtvoru)
        Otvor[0]->SetText(QString::number(DirkomatForm->Souradnice->Row()));
    OnShow = [this] { CentreOn(DirkomatForm); };
    Aktualizuj();
}

bool TLicovaniForm::Otvory(std::vector<TReferencniOtvor>& otvory, QString& chyba) const {
    otvory.clear();
    for (int r = 0; r < Radku; ++r) {
        const auto k = std::size_t(r);
        const bool prazdny = Otvor[k]->Text().trimmed().isEmpty() && MX[k]->Text().trimmed().isEmpty() &&
                             MY[k]->Text().trimmed().isEmpty();
        if (prazdny) continue;
        std::int64_t i = 0;
        if (!CeleCislo(Otvor[k]->Text(), i) || i < 1 || i > PocetOtvoru) {
            chyba = QStringLiteral("Řádek %1: otvor č. %2 neexistuje.")
                        .arg(r + 1)
                        .arg(Otvor[k]->Text().trimmed());
            return false;
        }
        double mx = 0, my = 0;
        if (!Cislo(MX[k]->Text(), mx) || !Cislo(MY[k]->Text(), my)) {
            chyba = QStringLiteral("Řádek %1: zadejte naměřenou polohu X a Y v milimetrech.").arg(r + 1);
            return false;
        }
        const auto j = std::size_t(i);
        otvory.push_back({double(OtvorX[j]), -double(OtvorY[j]), mx * 100, my * 100});
    }
    return true;
}

void TLicovaniForm::Aktualizuj() {
    for (int r = 0; r < Radku; ++r) {
        const auto k = std::size_t(r);
        std::int64_t i = 0;
        if (CeleCislo(Otvor[k]->Text(), i) && i >= 1 && i <= PocetOtvoru)
            Poloha[k]->SetCaption(QStringLiteral("X %1  Y %2")
                                      .arg(Mm(OtvorX[std::size_t(i)]), Mm(-double(OtvorY[std::size_t(i)]))));
        else
            Poloha[k]->SetCaption(QString());
    }
    std::vector<TReferencniOtvor> otvory;
    QString chyba;
    Vypocet = TLicovani{};
    if (!Otvory(otvory, chyba)) {
        Vypocet.Chyba = chyba;
    } else {
        Vypocet = SpocitejLicovani(otvory);
    }
    QString text;
    if (!Vypocet.Chyba.isEmpty()) {
        text = Vypocet.Chyba;
    } else {
        text = TextLicovani(Vypocet);
        for (const QString& v : Vypocet.Varovani)
            text += QStringLiteral("\nPozor: ") + v;
    }
    Vysledek->SetCaption(text);
    Vysledek->setStyleSheet(!Vypocet.Chyba.isEmpty() || !Vypocet.Varovani.isEmpty()
                                ? QStringLiteral("color: #a00000")
                                : QString());
    OK->setEnabled(Vypocet.Chyba.isEmpty());
}

// ---------------------------------------------------------------------------------------------
TKolikyForm::TKolikyForm() {
    setWindowFlag(Qt::Dialog);
    setObjectName(QStringLiteral("KolikyForm"));
    SetCaption(QStringLiteral("Otvory pro kolíky"));
    SetClientSize(380, 262);
    setFixedSize(size());
    Napis(this, QStringLiteral("Osa převrácení desky:"), 12, 8, 300);
    Svisla = new QRadioButton(QStringLiteral("Svislá (levá a pravá strana se prohodí)"));
    Svisla->setObjectName(QStringLiteral("Svisla"));
    Place(Svisla, 24, 32, 340, 20);
    Vodorovna = new QRadioButton(QStringLiteral("Vodorovná (horní a dolní strana se prohodí)"));
    Vodorovna->setObjectName(QStringLiteral("Vodorovna"));
    Place(Vodorovna, 24, 54, 340, 20);
    auto* osa = new QButtonGroup(this);
    osa->addButton(Svisla);
    osa->addButton(Vodorovna);
    Svisla->setChecked(true);
    Stredem = new QRadioButton(QStringLiteral("Středem desky"));
    Stredem->setObjectName(QStringLiteral("Stredem"));
    Place(Stredem, 24, 82, 140, 20);
    VPoloze = new QRadioButton(QStringLiteral("V poloze (mm):"));
    VPoloze->setObjectName(QStringLiteral("VPoloze"));
    Place(VPoloze, 24, 106, 130, 20);
    auto* kde = new QButtonGroup(this);
    kde->addButton(Stredem);
    kde->addButton(VPoloze);
    Stredem->setChecked(true);
    Poloha = Pole(this, "Poloha", QStringLiteral("Poloha osy"), 195, 104, 90);
    Poloha->setEnabled(false);
    connect(VPoloze, &QRadioButton::toggled, Poloha, &QWidget::setEnabled);
    Napis(this, QStringLiteral("Vzdálenost od desky (mm):"), 12, 138, 180);
    Vzdalenost = Pole(this, "Vzdalenost", QStringLiteral("Vzdálenost od desky"), 195, 138, 90);
    Vzdalenost->SetText(QStringLiteral("5"));
    Napis(this, QStringLiteral("Vrták:"), 12, 166, 160);
    Vrtak = Pole(this, "Vrtak", QStringLiteral("Vrták"), 195, 166, 60);
    Napis(this, QStringLiteral("Průměr (mm):"), 12, 194, 160);
    Prumer = Pole(this, "Prumer", QStringLiteral("Průměr"), 195, 194, 90);
    Prumer->SetText(QStringLiteral("3"));
    // The next drill number after those in use, for a drill of its own.
    int nejvyssi = 0;
    for (std::int32_t i = 1; i <= PocetOtvoru; ++i)
        nejvyssi = std::max<int>(nejvyssi, OtvorVrtak[std::size_t(i)]);
    Vrtak->SetText(QString::number(std::min(nejvyssi + 1, 255)));
    const TRozmeryDesky d = RozmeryDesky(TabulkaOtvoru, PocetOtvoru);
    Poloha->SetText(Mm((double(d.MinX) + d.MaxX) / 2));
    connect(Vodorovna, &QRadioButton::toggled, this, [this, d](bool vodorovna) {
        Poloha->SetText(Mm(vodorovna ? (double(d.MinY) + d.MaxY) / 2 : (double(d.MinX) + d.MaxX) / 2));
    });
    OK = new TBitBtn(QStringLiteral("OK"), this, mrOk);
    OK->setDefault(true);
    Place(OK, 218, 230, 75, 25);
    Storno = new TBitBtn(QStringLiteral("Storno"), this, mrCancel);
    Place(Storno, 298, 230, 75, 25);
    OnShow = [this] { CentreOn(DirkomatForm); };
}

bool TKolikyForm::Parametry(TParametryKoliku& p, double& prumerMm, QString& chyba) const {
    p.SvislaOsa = Svisla->isChecked();
    p.StredemDesky = Stredem->isChecked();
    if (!p.StredemDesky && !MmNaSetiny(Poloha->Text(), p.Poloha)) {
        chyba = QStringLiteral("Poloha osy musí být číslo v milimetrech.");
        return false;
    }
    if (!MmNaSetiny(Vzdalenost->Text(), p.Vzdalenost) || p.Vzdalenost < 1) {
        chyba = QStringLiteral("Vzdálenost od desky musí být kladné číslo v milimetrech.");
        return false;
    }
    std::int64_t v = 0;
    if (!CeleCislo(Vrtak->Text(), v) || v < 1 || v > 255) {
        chyba = QStringLiteral("Číslo vrtáku musí být od 1 do 255.");
        return false;
    }
    p.Vrtak = std::uint8_t(v);
    prumerMm = 0;
    if (!Prumer->Text().trimmed().isEmpty() && (!Cislo(Prumer->Text(), prumerMm) || prumerMm <= 0)) {
        chyba = QStringLiteral("Průměr musí být kladné číslo v milimetrech.");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
void TDirkomatForm::PoZmeneTabulky(int vrtakuPred) {
    // New runs get their drill list entries, as a load gives them.
    int beh = 0;
    for (std::int32_t i = 1; i <= PocetOtvoru; ++i) {
        const auto k = std::size_t(i);
        if (i > 1 && OtvorVrtak[k] == OtvorVrtak[k - 1]) continue;
        if (i == 1 && OtvorVrtak[k] == 0) continue;
        if (++beh > vrtakuPred)
            SeznamVrtaku->SetChecked(
                SeznamVrtaku->Add(QStringLiteral("T ") + QString::number(OtvorVrtak[k]), OtvorBarva[k]),
                true);
    }
    Souradnice->SetRowCountExact(PocetOtvoru + 1);
    RadkyMrizky(Souradnice, 1);
    const TRozsahOtvoru rozsah = RozsahSOkrajem(TabulkaOtvoru, PocetOtvoru);
    MinX = rozsah.MinX;
    MinY = rozsah.MinY;
    MaxX = rozsah.MaxX;
    MaxY = rozsah.MaxY;
    StatusBar->SetPanelText(0, QStringLiteral("Počet otvorů : ") + QString::number(PocetOtvoru));
    OznacZmenu();
    UkazMereni(false);
    MeritkoChange();
}

void TDirkomatForm::Panel1Click() {
    if (PocetOtvoru <= 0) {
        MessageDlg(NejsouData, mtInformation, mbOK);
        return;
    }
    TPanelForm dialog;
    TUkazany<TPanelForm> ukazany(PanelForm, &dialog);
    if (dialog.ShowModal() != mrOk) return;
    TParametryPanelu p;
    QString chyba;
    if (!dialog.Parametry(p, chyba)) {
        MessageDlg(chyba, mtError, mbOK);
        return;
    }
    chyba = VytvorPanel(p);
    if (!chyba.isEmpty()) MessageDlg(chyba, mtError, mbOK);
}

QString TDirkomatForm::VytvorPanel(const TParametryPanelu& p) {
    // Copies that would leave the range of coordinates or lie on one another are refused before
    // anything changes.
    const QString chyba = KontrolyPanelu(TabulkaOtvoru, PocetOtvoru, p);
    if (!chyba.isEmpty()) return chyba;
    TKrokHistorie krok(QStringLiteral("Panel"));
    TPresypaciHodiny hodiny;
    ::VytvorPanel(TabulkaOtvoru, PocetOtvoru, p);
    PoZmeneTabulky(PocetVrtaku);
    return {};
}

void TDirkomatForm::Licovani1Click() {
    if (PocetOtvoru <= 0) {
        MessageDlg(NejsouData, mtInformation, mbOK);
        return;
    }
    TLicovaniForm dialog;
    TUkazany<TLicovaniForm> ukazany(LicovaniForm, &dialog);
    if (dialog.ShowModal() != mrOk) return;
    dialog.Aktualizuj();
    const TLicovani& v = dialog.Vypocet;
    if (!v.Chyba.isEmpty()) {
        MessageDlg(v.Chyba, mtError, mbOK);
        return;
    }
    if (!v.Varovani.isEmpty() &&
        MessageDlg(v.Varovani.join(QLatin1Char('\n')) + QStringLiteral("\nPřesto lícovat?"), mtWarning,
                   mbYes | mbNo) != mrYes)
        return;
    const QString chyba = Licuj(v.T);
    if (!chyba.isEmpty()) MessageDlg(chyba, mtError, mbOK);
}

QString TDirkomatForm::Licuj(const TTransformace& t) {
    // Holes that would leave the range of coordinates are refused before anything changes.
    const QString chyba = KontrolaRozsahuLicovani(TabulkaOtvoru, PocetOtvoru, t);
    if (!chyba.isEmpty()) return chyba;
    TKrokHistorie krok(QStringLiteral("Lícování"));
    TPresypaciHodiny hodiny;
    PouzijLicovani(TabulkaOtvoru, PocetOtvoru, t);
    PoZmeneTabulky(PocetVrtaku);
    return {};
}

void TDirkomatForm::Koliky1Click() {
    if (PocetOtvoru <= 0) {
        MessageDlg(NejsouData, mtInformation, mbOK);
        return;
    }
    TKolikyForm dialog;
    TUkazany<TKolikyForm> ukazany(KolikyForm, &dialog);
    if (dialog.ShowModal() != mrOk) return;
    TParametryKoliku p;
    double prumer = 0;
    QString chyba;
    if (!dialog.Parametry(p, prumer, chyba)) {
        MessageDlg(chyba, mtError, mbOK);
        return;
    }
    chyba = PridejKoliky(p, prumer);
    if (!chyba.isEmpty()) MessageDlg(chyba, mtError, mbOK);
}

QString TDirkomatForm::PridejKoliky(const TParametryKoliku& p, double prumerMm) {
    // Checked on copies first: a refusal changes nothing, not even the history.
    {
        auto kopie = std::make_unique<TTabulkaOtvoru>(TabulkaOtvoru);
        std::int32_t n = PocetOtvoru;
        std::uint8_t vrtaku = PocetVrtaku;
        const QString chyba = ::PridejKoliky(*kopie, n, vrtaku, p);
        if (!chyba.isEmpty()) return chyba;
    }
    TKrokHistorie krok(QStringLiteral("Přidat otvory pro kolíky"));
    const int vrtakuPred = PocetVrtaku;
    ::PridejKoliky(TabulkaOtvoru, PocetOtvoru, PocetVrtaku, p);
    // The new drill's list entry first: the diameters dialog takes its rows from the list.
    PoZmeneTabulky(vrtakuPred);
    if (prumerMm > 0 && DefinicePrumeruVrtakuForm) {
        // The pins' diameter in the diameters dialog's row of their drill, in all three units.
        TDefinicePrumeruVrtakuForm* dialog = DefinicePrumeruVrtakuForm;
        if (!dialog->Visible()) {
            dialog->FormShow();
            dialog->FormClose();
        }
        dialog->FormPaint();
        const int r = RadekVrtaku("T " + std::to_string(p.Vrtak));
        if (r > 0) {
            TStringGrid* g = dialog->Prumery;
            g->SetCell(1, r, CisloNaText(5, prumerMm));
            g->SetCell(2, r, CisloNaText(5, prumerMm * 50 / 1.27));
            g->SetCell(3, r, CisloNaText(5, prumerMm * 0.05 / 1.27));
        }
    }
    return {};
}

QString TDirkomatForm::ZarovnejNaMed(const TZarovnani& z) {
    // Checked on a copy first: a refusal changes nothing, not even the history.
    {
        auto zkouska = std::make_unique<TTabulkaOtvoru>(TabulkaOtvoru);
        const QString chyba = PouzijZarovnani(*zkouska, PocetOtvoru, z);
        if (!chyba.isEmpty()) return chyba;
    }
    TKrokHistorie krok(QStringLiteral("Zarovnat na měď"));
    TPresypaciHodiny hodiny;
    PouzijZarovnani(TabulkaOtvoru, PocetOtvoru, z);
    PoZmeneTabulky(PocetVrtaku);
    return {};
}
