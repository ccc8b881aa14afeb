#include "Dirkomat_VysledekPrekryvu.h"

#include "Dirkomat_Poject.h"
#include "Model.h"

#include <QHeaderView>

#include <cerrno>
#include <cstdlib>
#include <string>

TVysledekPrekryvuForm* VysledekPrekryvuForm = nullptr;
std::size_t LimitPrekryvu = 1000000;

namespace {
const QString kNadpisy[7] = {QStringLiteral("X"),       QStringLiteral("Y"), QStringLiteral("T"),
                             QStringLiteral("překryv"), QStringLiteral("X"), QStringLiteral("Y"),
                             QStringLiteral("T")};
} // namespace

TVysledekPrekryvuForm::TVysledekPrekryvuForm() {
    setWindowFlag(Qt::Dialog);
    setObjectName(QStringLiteral("VysledekPrekryvuForm"));
    SetCaption(QStringLiteral("Výsledky kontroly překryvu vrtáků"));
    SetClientSize(384, 210);
    QFont maly = font();
    maly.setPixelSize(11);
    setFont(maly);

    Vysledek = new TStringGrid;
    Vysledek->setObjectName(QStringLiteral("Vysledek"));
    Vysledek->setAccessibleName(QStringLiteral("Překrývající se otvory"));
    Vysledek->SetColCount(7);
    Vysledek->SetFixedRows(1);
    Vysledek->SetFixedCols(0);
    Vysledek->SetDefaultColWidth(48);
    Vysledek->SetDefaultRowHeight(15);
    Vysledek->SetRowSelect(true);
    Vysledek->SetClickOnEveryPress(true);
    // Narrow columns clip long numbers rather than ending them with "...".
    Vysledek->setTextElideMode(Qt::ElideNone);
    Vysledek->horizontalHeader()->setFont(maly);
    // Rows below the headings come from the pairs; row r is pair r - 1, the row after the last empty.
    Vysledek->SetRowSource(1, [this](int col, int row) -> std::string {
        const auto i = std::size_t(row - 1);
        return i < Vysledky.Prekryvy.size() ? TextPrekryvu(Vysledky.Prekryvy[i], col) : std::string();
    });
    Vysledek->SetRowCount(2);
    Place(Vysledek, 0, 0, 384, 176, akAll);

    Levy = new TBitBtn(QString(), this);
    Levy->setObjectName(QStringLiteral("Levy"));
    Levy->setAccessibleName(QStringLiteral("Vybrat první otvor"));
    Place(Levy, 4, 181, 125, 25, akLeft | akBottom);
    Pravy = new TBitBtn(QString(), this);
    Pravy->setObjectName(QStringLiteral("Pravy"));
    Pravy->setAccessibleName(QStringLiteral("Vybrat druhý otvor"));
    Place(Pravy, 133, 181, 125, 25, akLeft | akBottom);
    Prubeh = new TGauge;
    Prubeh->setObjectName(QStringLiteral("Prubeh"));
    Prubeh->hide();
    Place(Prubeh, 4, 181, 254, 25, akLeft | akRight | akBottom);
    BitBtn1 = new TBitBtn(QStringLiteral("&OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    Place(BitBtn1, 305, 181, 75, 25, akRight | akBottom);

    Vysledek->OnClick = [this] { VysledekClick(); };
    Levy->OnClick = [this] { LevyClick(); };
    Pravy->OnClick = [this] { PravyClick(); };
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    OnShow = [this] { CentreOn(DirkomatForm); };
}

void TVysledekPrekryvuForm::Vynuluj() {
    Vysledky = {};
    Vysledek->SetRowCount(2);
    for (int c = 0; c < 7; ++c)
        Vysledek->SetCell(c, 0, kNadpisy[c]);
}

void TVysledekPrekryvuForm::ObnovRadky() {
    Vysledek->SetRowCount(int(Vysledky.Prekryvy.size()) + 2);
}

void TVysledekPrekryvuForm::NajdiOtvor(const QString& x, const QString& y, const QString& t) {
    TStringGrid* s = DirkomatForm->Souradnice;
    const std::string sx = x.toStdString(), sy = y.toStdString(), st = t.toStdString();
    for (int r = 0; r <= PocetOtvoru; ++r) {
        if (s->CellUtf8(0, r) != sx) continue;
        // The grid keeps the stored Y; the pair shows it with the file's sign.
        const std::string& yText = s->CellUtf8(1, r);
        char* konec = nullptr;
        errno = 0;
        const long long y0 = std::strtoll(yText.c_str(), &konec, 10);
        if (yText.empty() || *konec != '\0' || errno != 0) continue;
        if (std::to_string(-y0) != sy || "T" + s->CellUtf8(2, r) != st) continue;
        // As a click on the row: the hole blinks; the drawing is not scrolled to it.
        s->SetRow(r);
        return;
    }
    MessageDlg(QStringLiteral("Nenalezen otvor !!"), mtError, mbOK);
}

void TVysledekPrekryvuForm::VysledekClick() {
    const int r = Vysledek->Row();
    auto bunka = [&](int c) { return Vysledek->Cell(c, r); };
    NajdiOtvor(bunka(0), bunka(1), bunka(2));
    Levy->setText(QStringLiteral("X") + bunka(0) + QStringLiteral("Y") + bunka(1) + bunka(2));
    Pravy->setText(QStringLiteral("X") + bunka(4) + QStringLiteral("Y") + bunka(5) + bunka(6));
}

void TVysledekPrekryvuForm::LevyClick() {
    const int r = Vysledek->Row();
    NajdiOtvor(Vysledek->Cell(0, r), Vysledek->Cell(1, r), Vysledek->Cell(2, r));
}

void TVysledekPrekryvuForm::PravyClick() {
    const int r = Vysledek->Row();
    NajdiOtvor(Vysledek->Cell(4, r), Vysledek->Cell(5, r), Vysledek->Cell(6, r));
}

void TVysledekPrekryvuForm::BitBtn1Click() {
    Close();
}
