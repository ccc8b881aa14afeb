#include "Dirkomat_PrirazeniVrtaku.h"

#include "Canvas.h"
#include "Dirkomat_Poject.h"
#include "Editace.h"
#include "Model.h"

TPrirazeniVrtakuForm* PrirazeniVrtakuForm = nullptr;

namespace {
const QString kNadpisy[5] = {QStringLiteral("Vrták"), QStringLiteral("Průměr [mm]"),
                             QStringLiteral("Vrták zásobníku"), QStringLiteral("Rozdíl [mm]"),
                             QStringLiteral("Otvorů")};

// Distinct drill numbers after the assignment.
int VrtakuPo(const TPrirazeni& p) {
    return int(p.PoradiVrtaku.size());
}
} // namespace

TPrirazeniVrtakuForm::TPrirazeniVrtakuForm() {
    setWindowFlag(Qt::Dialog);
    setObjectName(QStringLiteral("PrirazeniVrtakuForm"));
    SetCaption(QStringLiteral("Přiřazení vrtáků ze zásobníku"));
    setAccessibleName(Caption());
    SetClientSize(520, 400);

    Souhrn = new TLabel(QString(), Client());
    Souhrn->setObjectName(QStringLiteral("Souhrn"));
    Souhrn->setWordWrap(true);
    Souhrn->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(Souhrn, 8, 4, 504, 48, akLeft | akTop | akRight);

    Prirazeni = new TStringGrid;
    Prirazeni->setObjectName(QStringLiteral("Prirazeni"));
    Prirazeni->setAccessibleName(QStringLiteral("Přiřazení vrtáků"));
    Prirazeni->SetColCount(5);
    Prirazeni->SetRowCount(2);
    Prirazeni->SetFixedRows(1);
    Prirazeni->SetFixedCols(1);
    Prirazeni->SetDefaultRowHeight(18);
    const int sirky[5] = {60, 90, 170, 90, 60};
    for (int c = 0; c < 5; ++c) {
        Prirazeni->SetColWidth(c, sirky[c]);
        Prirazeni->SetCell(c, 0, kNadpisy[c]);
    }
    Prirazeni->SetRowSelect(true);
    Prirazeni->OnDrawCell = [this](int c, int r, const QRect& rect, TGridDrawState s, TCanvas& cv) {
        PrirazeniDrawCell(c, r, rect, s, cv);
    };
    Place(Prirazeni, 4, 56, 512, 306, akAll);

    VybratBezVrtaku = new TBitBtn(QStringLiteral("&Vybrat otvory bez vrtáku"), this);
    VybratBezVrtaku->setObjectName(QStringLiteral("VybratBezVrtaku"));
    Place(VybratBezVrtaku, 4, 370, 180, 25, akLeft | akBottom);
    BitBtn1 = new TBitBtn(QStringLiteral("&OK"), this, mrOk);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    Place(BitBtn1, 360, 370, 75, 25, akRight | akBottom);
    BitBtn2 = new TBitBtn(QStringLiteral("&Zruš"), this, mrCancel);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    Place(BitBtn2, 441, 370, 75, 25, akRight | akBottom);

    VybratBezVrtaku->OnClick = [this] { VybratBezVrtakuClick(); };
    CentreOn(nullptr);
}

void TPrirazeniVrtakuForm::Zobraz(const TPrirazeni& p, const TZasobnik& zasobnik, int vymenPred) {
    m_prirazeni = p;
    Prirazeni->SetRowCount(std::max<int>(2, int(p.Vrtaky.size()) + 1));
    for (int c = 0; c < 5; ++c)
        Prirazeni->SetCell(c, 1, QString());
    for (std::size_t k = 0; k < p.Vrtaky.size(); ++k) {
        const TPrirazenyVrtak& v = p.Vrtaky[k];
        const int r = int(k) + 1;
        Prirazeni->SetCell(0, r, QStringLiteral("T ") + QString::number(v.Vrtak));
        Prirazeni->SetCell(1, r, v.MaPrumer ? CisloNaText(5, v.PrumerMm) : QStringLiteral("bez průměru"));
        if (v.Oznacen()) {
            Prirazeni->SetCell(2, r, QStringLiteral("bez vrtáku, zůstává T %1").arg(v.Vrtak));
            Prirazeni->SetCell(3, r, QString());
        } else {
            const TBitZasobniku& b = zasobnik[std::size_t(v.Bit)];
            Prirazeni->SetCell(2, r,
                               QStringLiteral("%1 mm → T %2")
                                   .arg(QString::fromStdString(PrumerBituText(b.PrumerMm)))
                                   .arg(v.NovyVrtak));
            Prirazeni->SetCell(
                3, r, (v.RozdilMm > 0 ? QStringLiteral("+") : QString()) + CisloNaText(3, v.RozdilMm));
        }
        Prirazeni->SetCell(4, r, QString::number(v.Otvoru));
    }
    const int vymenPo = PocetOtvoru > 0 ? VrtakuPo(p) : 0;
    QString text = QStringLiteral("Vrtáků na desce: %1, po přiřazení: %2, bez vrtáku: %3. Výměn nástroje: "
                                  "nyní %4, po přiřazení %5.")
                       .arg(p.Vrtaky.size())
                       .arg(VrtakuPo(p))
                       .arg(p.Oznacenych())
                       .arg(vymenPred)
                       .arg(vymenPo);
    if (!p.Chyba.isEmpty()) text += QLatin1Char('\n') + p.Chyba;
    Souhrn->SetCaption(text);
    Souhrn->setStyleSheet(p.Chyba.isEmpty() ? QString() : QStringLiteral("color: #a00000"));
    BitBtn1->setEnabled(p.Chyba.isEmpty());
    VybratBezVrtaku->setEnabled(p.Oznacenych() > 0);
}

bool TPrirazeniVrtakuForm::Potvrd(const TPrirazeni& p, const TZasobnik& zasobnik, int vymenPred) {
    Zobraz(p, zasobnik, vymenPred);
    return ShowModal() == mrOk;
}

void TPrirazeniVrtakuForm::VybratBezVrtakuClick() {
    DirkomatForm->VyberOtvoryBezVrtaku(m_prirazeni);
}

void TPrirazeniVrtakuForm::PrirazeniDrawCell(int ACol, int ARow, const QRect& Rect, TGridDrawState State,
                                             TCanvas& Canvas) {
    if (ARow < 1 || ARow > int(m_prirazeni.Vrtaky.size()) || (State & gdSelected)) return;
    if (!m_prirazeni.Vrtaky[std::size_t(ARow) - 1].Oznacen()) return;
    Canvas.Brush.Color = BarvaBezVrtaku;
    Canvas.FillRect(Rect);
    Canvas.TextOut(Rect.left() + 2, Rect.top() + 2, Prirazeni->Cell(ACol, ARow));
}
