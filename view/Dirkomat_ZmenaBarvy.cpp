#include "Dirkomat_ZmenaBarvy.h"

#include "Dirkomat_Poject.h"
#include "Model.h"

TZmenaBarvyForm* ZmenaBarvyForm = nullptr;

TZmenaBarvyForm::TZmenaBarvyForm() {
    setWindowFlag(Qt::Dialog);
    setObjectName(QStringLiteral("ZmenaBarvyForm"));
    SetCaption(QStringLiteral("Změna barev vrtáků pro zobrazení"));
    setAccessibleName(Caption());
    SetClientSize(218, 141);
    setFixedSize(size());

    SeznamVrtaku = new TListBox;
    SeznamVrtaku->setObjectName(QStringLiteral("SeznamVrtaku"));
    SeznamVrtaku->setAccessibleName(QStringLiteral("Vrtáky"));
    QFont bold = SeznamVrtaku->font();
    bold.setBold(true);
    SeznamVrtaku->setFont(bold);
    SeznamVrtaku->SetItemHeight(16);
    Place(SeznamVrtaku, 8, 8, 81, 125);

    // Upper row: black, maroon, green, olive; lower row: navy, purple, teal.
    struct Popis {
        TPanel** panel;
        const char* jmeno;
        QString nazev;
        int x, y;
    };
    const Popis popisy[7] = {
        {&PanelBlack, "PanelBlack", QStringLiteral("Černá"), 97, 8},
        {&PanelMaroon, "PanelMaroon", QStringLiteral("Kaštanová"), 126, 8},
        {&PanelGreen, "PanelGreen", QStringLiteral("Zelená"), 155, 8},
        {&PanelOlive, "PanelOlive", QStringLiteral("Olivová"), 184, 8},
        {&PanelNavy, "PanelNavy", QStringLiteral("Tmavě modrá"), 97, 37},
        {&PanelPurple, "PanelPurple", QStringLiteral("Purpurová"), 126, 37},
        {&PanelTeal, "PanelTeal", QStringLiteral("Modrozelená"), 155, 37},
    };
    for (std::size_t p = 0; p < 7; ++p) {
        const Popis& d = popisy[p];
        auto* panel = new TPanel;
        panel->setObjectName(QString::fromLatin1(d.jmeno));
        // The colour's name, so that a screen-reader user can choose it too.
        panel->setAccessibleName(d.nazev);
        panel->setToolTip(d.nazev);
        panel->SetColor(PaletaBarev[p + 1].Normalni);
        panel->SetBevelWidth(3);
        panel->SetBevelOuter(bvRaised);
        panel->SetTabStop(true);
        Place(panel, d.x, d.y, 25, 25);
        *d.panel = panel;
    }

    BitBtn2 = new TBitBtn(QStringLiteral("OK"), this, mrOk);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setDefault(true);
    Place(BitBtn2, 97, 108, 55, 25);
    BitBtn3 = new TBitBtn(QStringLiteral("Cancel"), this, mrCancel);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    Place(BitBtn3, 156, 108, 55, 25);

    OnShow = [this] {
        CentreOn(DirkomatForm);
        FormShow();
    };
    SeznamVrtaku->OnDrawItem = [this](int i, const QRect& r, bool sel, TCanvas& c) {
        SeznamVrtakuDrawItem(i, r, sel, c);
    };
    SeznamVrtaku->OnClick = [this] { SeznamVrtakuClick(); };
    PanelBlack->OnClick = [this] { PanelBlackClick(); };
    PanelMaroon->OnClick = [this] { PanelMaroonClick(); };
    PanelGreen->OnClick = [this] { PanelGreenClick(); };
    PanelOlive->OnClick = [this] { PanelOliveClick(); };
    PanelNavy->OnClick = [this] { PanelNavyClick(); };
    PanelPurple->OnClick = [this] { PanelPurpleClick(); };
    PanelTeal->OnClick = [this] { PanelTealClick(); };
}

std::array<TPanel*, 7> TZmenaBarvyForm::Panely() const {
    return {PanelBlack, PanelMaroon, PanelGreen, PanelOlive, PanelNavy, PanelPurple, PanelTeal};
}

void TZmenaBarvyForm::FormShow() {
    // A fresh working copy of the main window's list at every showing; no entry selected.
    SeznamVrtaku->Clear();
    const TCheckListBox* hlavni = DirkomatForm->SeznamVrtaku;
    for (int k = 0; k < PocetVrtaku && k < hlavni->Count(); ++k)
        SeznamVrtaku->Add(hlavni->Text(k), hlavni->Object(k));
    ZvedniPanely();
}

void TZmenaBarvyForm::SeznamVrtakuDrawItem(int Index, const QRect& Rect, bool, TCanvas& Canvas) {
    Canvas.FillRect(Rect);
    Canvas.Font.Color = SeznamVrtaku->Object(Index);
    Canvas.TextOut(Rect.left(), Rect.top(), SeznamVrtaku->Text(Index));
}

void TZmenaBarvyForm::SeznamVrtakuClick() {
    ZvedniPanely();
    const int i = SeznamVrtaku->ItemIndex();
    if (i < 0) return;
    const TColor barva = SeznamVrtaku->Object(i);
    for (TPanel* p : Panely())
        if (p->Color() == barva) {
            p->SetBevelOuter(bvLowered);
            break;
        }
}

void TZmenaBarvyForm::ZvedniPanely() {
    for (TPanel* p : Panely())
        p->SetBevelOuter(bvRaised);
}

void TZmenaBarvyForm::VyberBarvu(TPanel* panel) {
    const int i = SeznamVrtaku->ItemIndex();
    if (i < 0 || panel->BevelOuter() != bvRaised) return;
    ZvedniPanely();
    panel->SetBevelOuter(bvLowered);
    SeznamVrtaku->SetObject(i, panel->Color());
    SeznamVrtaku->Repaint();
}

void TZmenaBarvyForm::PanelBlackClick() {
    VyberBarvu(PanelBlack);
}
void TZmenaBarvyForm::PanelMaroonClick() {
    VyberBarvu(PanelMaroon);
}
void TZmenaBarvyForm::PanelGreenClick() {
    VyberBarvu(PanelGreen);
}
void TZmenaBarvyForm::PanelOliveClick() {
    VyberBarvu(PanelOlive);
}
void TZmenaBarvyForm::PanelNavyClick() {
    VyberBarvu(PanelNavy);
}
void TZmenaBarvyForm::PanelPurpleClick() {
    VyberBarvu(PanelPurple);
}
void TZmenaBarvyForm::PanelTealClick() {
    VyberBarvu(PanelTeal);
}
