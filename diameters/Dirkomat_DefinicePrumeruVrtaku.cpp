#include "Dirkomat_DefinicePrumeruVrtaku.h"

#include "Dirkomat_Poject.h"
#include "Editace.h"

#include <string>
#include <vector>

TDefinicePrumeruVrtakuForm* DefinicePrumeruVrtakuForm = nullptr;

namespace {
const QString kNadpisy[4] = {QStringLiteral("Vrták"), QStringLiteral("mm"), QStringLiteral("mil"),
                             QStringLiteral("inch")};

// The other two unit columns of a row from the value of one column. Factors multiply first and
// divide afterwards, so 1 mm gives 39.37008 mil exactly as the users' tables have it.
void PrepisJednotky(TStringGrid* g, int row, int col, double v) {
    switch (col) {
    case 1:
        g->SetCell(2, row, CisloNaText(5, v * 50 / 1.27));
        g->SetCell(3, row, CisloNaText(5, v * 0.05 / 1.27));
        break;
    case 2:
        g->SetCell(1, row, CisloNaText(5, v * 1.27 / 50));
        g->SetCell(3, row, CisloNaText(5, v * 0.05 / 50));
        break;
    case 3:
        g->SetCell(1, row, CisloNaText(5, v * 1.27 / 0.05));
        g->SetCell(2, row, CisloNaText(5, v * 50 / 0.05));
        break;
    default:
        break;
    }
}
} // namespace

TDefinicePrumeruVrtakuForm::TDefinicePrumeruVrtakuForm() {
    setWindowFlag(Qt::Dialog);
    setObjectName(QStringLiteral("DefinicePrumeruVrtakuForm"));
    SetCaption(QStringLiteral("Definování průměru vrtáků"));
    setAccessibleName(Caption());
    SetClientSize(313, 207);
    setFixedSize(size());
    // Where the dialog was laid out: an explicit place keeps the platform from centring it.
    move(160, 120);

    Prumery = new TStringGrid;
    Prumery->setObjectName(QStringLiteral("Prumery"));
    Prumery->setAccessibleName(QStringLiteral("Průměry vrtáků"));
    Prumery->SetColCount(4);
    Prumery->SetRowCount(2);
    Prumery->SetFixedRows(1);
    Prumery->SetFixedCols(1);
    Prumery->SetDefaultColWidth(70);
    Prumery->SetDefaultRowHeight(18);
    // Columns 1 to 3 are typed into in place; the drill column is fixed.
    Prumery->SetEditing(true, true);
    Place(Prumery, 4, 4, 305, 165);
    BitBtn3 = new TBitBtn(QStringLiteral("Definovat dle T typu"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    Place(BitBtn3, 8, 176, 137, 25);
    BitBtn1 = new TBitBtn(QStringLiteral("&OK"), this, mrOk);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    Place(BitBtn1, 232, 176, 75, 25);
    Timer1 = new TTimer(this);
    Timer1->SetInterval(500);
    Timer1->SetEnabled(false);

    OnShow = [this] { FormShow(); };
    OnClose = [this] { FormClose(); };
    OnDeactivate = [this] { FormDeactivate(); };
    Timer1->OnTimer = [this] { Timer1Timer(); };
    Prumery->OnSetEditText = [this](int c, int r, const QString& t) { PrumerySetEditText(c, r, t); };
    BitBtn3->OnClick = [this] { BitBtn3Click(); };
}

void TDefinicePrumeruVrtakuForm::FormPaint() {
    TStringGrid* g = Prumery;
    const TCheckListBox* seznam = DirkomatForm->SeznamVrtaku;
    std::vector<std::string> vrtaky;
    vrtaky.reserve(std::size_t(seznam->Count()));
    for (int i = 0; i < seznam->Count(); ++i)
        vrtaky.push_back(seznam->Text(i).toStdString());
    auto vSeznamu = [&](const std::string& text) {
        for (const std::string& v : vrtaky)
            if (v == text) return true;
        return false;
    };

    // 1. Rows of drills that are gone (and empty rows) are deleted; the rows below move up. The row
    // that moved up is examined too: were it left for the next run, the row count cut below could
    // drop a live drill's row, and its diameters with it.
    const int posledni = g->RowCount() - 1;
    int konec = posledni; // rows after konec are empty already
    for (int r = 1; r <= konec;) {
        if (vSeznamu(g->CellUtf8(0, r))) {
            ++r;
            continue;
        }
        for (int k = r; k < posledni; ++k)
            for (int c = 0; c < 4; ++c)
                g->SetCellUtf8(c, k, g->CellUtf8(c, k + 1));
        for (int c = 0; c < 4; ++c)
            g->SetCellUtf8(c, posledni, std::string());
        --konec;
    }

    // 2. One row per drill-list item under the headings.
    g->SetRowCount(int(vrtaky.size()) + 1);

    // 3. Drills without a row take the first empty row. Both searches start at the heading row:
    // before the dialog was first shown its heading cell is still empty.
    for (const std::string& v : vrtaky) {
        int volny = -1;
        bool nalezen = false;
        for (int r = 0; r < g->RowCount() && !nalezen; ++r) {
            const std::string& text = g->CellUtf8(0, r);
            if (text == v)
                nalezen = true;
            else if (volny < 0 && text.empty())
                volny = r;
        }
        if (!nalezen && volny >= 0) g->SetCellUtf8(0, volny, v);
    }
}

void TDefinicePrumeruVrtakuForm::FormShow() {
    for (int c = 0; c < 4; ++c)
        Prumery->SetCell(c, 0, kNadpisy[c]);
    Timer1->SetEnabled(true);
}

void TDefinicePrumeruVrtakuForm::FormClose() {
    Timer1->SetEnabled(false);
}

void TDefinicePrumeruVrtakuForm::FormDeactivate() {
    // Back in the main window: the circle modes draw with the diameters as they now stand.
    DirkomatForm->PaintBoxPaint();
}

void TDefinicePrumeruVrtakuForm::Timer1Timer() {
    FormPaint();
}

void TDefinicePrumeruVrtakuForm::BitBtn3Click() {
    TStringGrid* g = Prumery;
    for (int r = 1; r < g->RowCount(); ++r) {
        // "T 12" read from its second character on: " 12".
        const std::string& vrtak = g->CellUtf8(0, r);
        const double n = TextNaCislo(std::string_view(vrtak).substr(vrtak.empty() ? 0 : 1));
        g->SetCell(1, r, CisloNaText(1, n / 10));
        // The other units from the millimetres as written, with one decimal.
        PrepisJednotky(g, r, 1, TextNaCislo(g->CellUtf8(1, r)));
    }
}

void TDefinicePrumeruVrtakuForm::PrumerySetEditText(int ACol, int ARow, const QString& Value) {
    if (ARow < 1) return;
    PrepisJednotky(Prumery, ARow, ACol, TextNaCislo(Value));
}

int RadekVrtaku(const std::string& text) {
    const TStringGrid* g = DefinicePrumeruVrtakuForm->Prumery;
    for (int r = 0; r < g->RowCount(); ++r)
        if (g->CellUtf8(0, r) == text) return r;
    return -1;
}

bool PrumerVrtaku(std::uint8_t vrtak, double& prumerMm) {
    if (!DefinicePrumeruVrtakuForm) return false;
    const int r = RadekVrtaku("T " + std::to_string(unsigned(vrtak)));
    if (r < 0) return false;
    prumerMm = TextNaCislo(DefinicePrumeruVrtakuForm->Prumery->CellUtf8(1, r));
    return true;
}
