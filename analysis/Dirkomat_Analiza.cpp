#include "Dirkomat_Analiza.h"

#include "AnalyzaDat.h"
#include "CasPrace.h"
#include "Dirkomat_ParametryVrtacky.h"
#include "Dirkomat_Poject.h"
#include "Model.h"

#include <algorithm>
#include <exception>

TAnalizaDatForm* AnalizaDatForm = nullptr;

namespace {
TLabel* Popisek(const QString& text, bool wrap = false) {
    auto* l = new TLabel(text);
    QFont f = l->font();
    f.setPixelSize(11);
    l->setFont(f);
    l->setWordWrap(wrap);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

TLabel* Hodnota(const char* name, TColor colour) {
    auto* l = Popisek(QStringLiteral("0"));
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, ToQColor(colour));
    l->setPalette(pal);
    return l;
}
} // namespace

TAnalizaDatForm::TAnalizaDatForm() {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    SetCaption(QStringLiteral("Analíza dat"));
    setAccessibleName(Caption());

    // The values stand in a column at the left, each behind its text; millimetres with "mm".
    struct TRadek {
        TLabel* TAnalizaDatForm::*label;
        const char* name;
        const char* text;
        TColor colour;
        int top;
        bool mm;
        bool twoLines; // the text wraps onto a second line, at whose end the value stands
    };
    const TRadek radky[] = {
        {&TAnalizaDatForm::Vrtaky, "Vrtaky", "Počet použitých vrtáků :", clBlue, 6, false, false},
        {&TAnalizaDatForm::Otvoru, "Otvoru", "Počet otvorů :", clBlue, 22, false, false},
        {&TAnalizaDatForm::PojezdCelkem, "PojezdCelkem", "Celková délka pojezdu :", clGreen, 44, true, false},
        {&TAnalizaDatForm::minXLabel, "minXLabel", "Minimální souřadnice X :", clPurple, 66, true, false},
        {&TAnalizaDatForm::minYLabel, "minYLabel", "Minimální souřadnice Y :", clPurple, 82, true, false},
        {&TAnalizaDatForm::maxXLabel, "maxXLabel", "Maximální souřadnice X :", clPurple, 98, true, false},
        {&TAnalizaDatForm::maxYLabel, "maxYLabel", "Maximální souřadnice Y :", clPurple, 114, true, false},
        {&TAnalizaDatForm::RozmerX, "RozmerX", "Maximální rozměr v ose X :", clRed, 136, true, false},
        {&TAnalizaDatForm::RozmerY, "RozmerY", "Maximální rozměr v ose Y :", clRed, 152, true, false},
        {&TAnalizaDatForm::RozmerX00, "RozmerX00", "Maximální rozměr v ose X od nulového bodu :", clMaroon,
         174, true, true},
        {&TAnalizaDatForm::RozmerY00, "RozmerY00", "Maximální rozměr v ose Y od nulového bodu :", clMaroon,
         204, true, true},
    };
    constexpr int kVlevo = 6, kKonecHodnoty = 206, kSirkaHodnoty = 80;
    for (const TRadek& r : radky) {
        TLabel* text = Popisek(QString::fromUtf8(r.text), r.twoLines);
        if (r.twoLines)
            Place(text, kVlevo, r.top, 180, 30);
        else
            Place(text, kVlevo, r.top, 150, 15);
        TLabel* value = Hodnota(r.name, r.colour);
        this->*r.label = value;
        const int top = r.twoLines ? r.top + 15 : r.top;
        Place(value, kKonecHodnoty - kSirkaHodnoty, top, kSirkaHodnoty, 14);
        if (r.mm) Place(Popisek(QStringLiteral("mm")), kKonecHodnoty + 4, top, 20, 14);
    }

    PojezdyVrtaku = new TStringGrid;
    PojezdyVrtaku->setObjectName(QStringLiteral("PojezdyVrtaku"));
    PojezdyVrtaku->setAccessibleName(QStringLiteral("Pojezdy vrtáků"));
    QFont small = PojezdyVrtaku->font();
    small.setPixelSize(11);
    PojezdyVrtaku->setFont(small);
    PojezdyVrtaku->SetColCount(4);
    PojezdyVrtaku->SetFixedCols(0);
    PojezdyVrtaku->SetFixedRows(1);
    PojezdyVrtaku->SetRowCount(2);
    PojezdyVrtaku->SetDefaultRowHeight(15);
    PojezdyVrtaku->SetRowSelect(true);
    PojezdyVrtaku->SetColWidth(0, 40);
    PojezdyVrtaku->SetColWidth(1, 45);
    PojezdyVrtaku->SetColWidth(2, 72);
    PojezdyVrtaku->SetColWidth(3, 56);
    PojezdyVrtaku->SetCell(0, 0, QStringLiteral("Vrták"));
    PojezdyVrtaku->SetCell(1, 0, QStringLiteral("Počet"));
    PojezdyVrtaku->SetCell(2, 0, QStringLiteral("Pojezd"));
    PojezdyVrtaku->SetCell(3, 0, QStringLiteral("Čas"));
    Place(PojezdyVrtaku, 237, 4, 233, 153);

    // The job time by the machine's profile (Data, Parametry vrtačky), under the runs' times.
    Place(Popisek(QStringLiteral("Odhadovaný čas práce :")), 239, 163, 140, 15);
    CasPraceCelkem = Hodnota("CasPraceCelkem", clGreen);
    Place(CasPraceCelkem, 380, 163, 88, 15);

    BitBtn1 = new TBitBtn(QStringLiteral("&OK"), this, mrOk);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    Place(BitBtn1, 297, 186, 113, 45);

    AnalizaPrubeh = new TGauge;
    AnalizaPrubeh->setObjectName(QStringLiteral("AnalizaPrubeh"));
    Place(AnalizaPrubeh, 4, 238, 465, 20);
    AnalizaPrubeh->hide();

    AnalizaKompletni = new TStaticText(QStringLiteral("Analíza kompletní !"));
    AnalizaKompletni->setObjectName(QStringLiteral("AnalizaKompletni"));
    QFont bold = AnalizaKompletni->font();
    bold.setPixelSize(13);
    bold.setBold(true);
    AnalizaKompletni->setFont(bold);
    AnalizaKompletni->setAlignment(Qt::AlignCenter);
    Place(AnalizaKompletni, 4, 238, 465, 20);
    AnalizaKompletni->hide();

    SetClientSize(474, 263);
    setFixedSize(size());
    OnShow = [this] { CentreOn(DirkomatForm); };
    // Once the dialog is on the screen, each opening analyses once; coming back to the dialog from
    // its own message boxes or the sort's progress dialog does not start it again.
    OnActivate = [this] { FormShow(); };
}

void TAnalizaDatForm::FormShow() {
    // A failure still ends with the pointer restored and the grouping test and its outcome; the
    // first failure is reported once all of that is done.
    std::exception_ptr chyba;
    for (;;) {
        int r = 1;
        try {
            Analyzuj(r);
        } catch (...) {
            if (!chyba) chyba = std::current_exception();
        }
        Screen->SetCursor(crDefault);
        if (PocetVrtaku >= r) {
            AnalizaPrubeh->hide();
            AnalizaKompletni->show();
            break;
        }
        if (MessageDlg(QStringLiteral("Otvory nejsou setriděny. Provest setřídění ?"), mtConfirmation,
                       mbYes | mbNo) != mrYes) {
            MessageDlg(QStringLiteral("Analizu nelze dokončit !"), mtCustom, mbOK);
            break;
        }
        DirkomatForm->SetriditOtvoryClick();
    }
    if (chyba) std::rethrow_exception(chyba);
}

void TAnalizaDatForm::Analyzuj(int& r) {
    AnalizaKompletni->hide();
    AnalizaPrubeh->show();
    Screen->SetCursor(crHourGlass);
    const int n = std::min(PocetOtvoru, KapacitaOtvoru);
    Vrtaky->SetCaption(QString::number(PocetVrtaku));
    Otvoru->SetCaption(QString::number(PocetOtvoru));
    AnalizaPrubeh->SetMaxValue(n);
    // The dialog shows itself before the work begins.
    Application->ProcessMessages();

    // Y with the file's sign; everything in 64 bits, as the extents of far-apart holes exceed 32.
    auto y = [](int k) { return -std::int64_t(OtvorY[std::size_t(k)]); };
    std::int64_t minX = OtvorX[1], maxX = OtvorX[1], minY = y(1), maxY = y(1);
    std::uint8_t vrtak = OtvorVrtak[1];

    // One row per drill-list entry; runs beyond them have no row of their own.
    const int radku = PocetVrtaku;
    PojezdyVrtaku->SetRowCount(radku + 1);
    for (int row = 1; row < PojezdyVrtaku->RowCount(); ++row)
        for (int c = 0; c < 4; ++c)
            PojezdyVrtaku->SetCell(c, row, QString());
    PojezdyVrtaku->SetCell(0, 0, QStringLiteral("Vrták"));
    PojezdyVrtaku->SetCell(1, 0, QStringLiteral("Počet"));
    PojezdyVrtaku->SetCell(2, 0, QStringLiteral("Pojezd"));
    PojezdyVrtaku->SetCell(3, 0, QStringLiteral("Čas"));
    CasPraceCelkem->SetCaption(QStringLiteral("0:00"));

    r = 1;
    int pocet = 1;
    long double celkem = 0, pojezd = 0;
    auto zapisRadek = [&](int pocetOtvoru) {
        if (r > radku) return;
        PojezdyVrtaku->SetCell(0, r, QStringLiteral("T ") + QString::number(vrtak));
        PojezdyVrtaku->SetCell(1, r, QString::number(pocetOtvoru));
        PojezdyVrtaku->SetCell(2, r, TextMilimetru(pojezd));
    };
    auto zapisHodnoty = [&] {
        RozmerX->SetCaption(TextSetin(maxX - minX));
        RozmerY->SetCaption(TextSetin(maxY - minY));
        RozmerX00->SetCaption(TextSetin(maxX));
        RozmerY00->SetCaption(TextSetin(maxY));
        minXLabel->SetCaption(TextSetin(minX));
        minYLabel->SetCaption(TextSetin(minY));
        maxXLabel->SetCaption(TextSetin(maxX));
        maxYLabel->SetCaption(TextSetin(maxY));
        PojezdCelkem->SetCaption(TextMilimetru(celkem));
    };

    for (int k = 2; k <= n; ++k) {
        const auto i = std::size_t(k);
        minX = std::min<std::int64_t>(minX, OtvorX[i]);
        maxX = std::max<std::int64_t>(maxX, OtvorX[i]);
        minY = std::min(minY, y(k));
        maxY = std::max(maxY, y(k));
        const long double krok = DelkaKroku(OtvorX[i - 1], OtvorY[i - 1], OtvorX[i], OtvorY[i]);
        celkem += krok;
        pojezd += krok;
        // A run's row gets its final texts when the next run begins; in between it is written only
        // when the screen can show it.
        const bool zmena = OtvorVrtak[i] != vrtak;
        if (zmena) {
            zapisRadek(pocet);
            ++r;
            pojezd = 0;
            pocet = 1;
        } else {
            ++pocet;
        }
        vrtak = OtvorVrtak[i];
        if ((k & 63) == 0 && Application->MessagesDue()) {
            AnalizaPrubeh->SetProgress(k);
            if (!zmena) zapisRadek(pocet - 1);
            zapisHodnoty();
            Application->ProcessMessages();
        }
    }
    if (n >= 2) AnalizaPrubeh->SetProgress(n);
    zapisRadek(pocet);
    zapisHodnoty();

    // The machine time of each run (its tool change, the moves to its holes, its holes) and of the
    // whole job, one more linear pass.
    const TCasPrace cas = CasPrace({OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), n}, ProfilVrtacky);
    for (std::size_t b = 0; b < cas.Behy.size() && int(b) < radku; ++b)
        PojezdyVrtaku->SetCell(3, int(b) + 1, TextCasu(cas.Behy[b].Celkem()));
    CasPraceCelkem->SetCaption(TextCasu(cas.Celkem()));
}
