#include "Dirkomat_Analiza.h"

#include "AnalyzaDat.h"
#include "Drazky.h"
#include "CasGkodu.h"
#include "CasPrace.h"
#include "Dirkomat_ParametryGkodu.h"
#include "Dirkomat_ParametryVrtacky.h"
#include "Dirkomat_Poject.h"
#include "Model.h"

#include <QFontMetrics>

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

    // The values stand in a column at the left, each behind its text; lengths with their unit.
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
    // The value column has room for 13 characters (the extreme coordinates are 12 with their sign)
    // right of the single-line captions; what it gains moves the rest of the dialog to the right.
    constexpr int kVlevo = 6, kSirkaPopisku = 150;
    QFont pismo = font();
    pismo.setPixelSize(11);
    const int kSirkaHodnoty =
        std::max(80, QFontMetrics(pismo).horizontalAdvance(QString(13, QLatin1Char('0'))) + 2);
    const int kKonecHodnoty = std::max(206, kVlevo + kSirkaPopisku + 4 + kSirkaHodnoty);
    const int posun = kKonecHodnoty - 206;
    for (const TRadek& r : radky) {
        TLabel* text = Popisek(QString::fromUtf8(r.text), r.twoLines);
        if (r.twoLines)
            Place(text, kVlevo, r.top, 180, 30);
        else
            Place(text, kVlevo, r.top, kSirkaPopisku, 15);
        TLabel* value = Hodnota(r.name, r.colour);
        this->*r.label = value;
        const int top = r.twoLines ? r.top + 15 : r.top;
        Place(value, kKonecHodnoty - kSirkaHodnoty, top, kSirkaHodnoty, 14);
        if (r.mm) {
            Jednotky.push_back(Popisek(QStringLiteral("mm")));
            Place(Jednotky.back(), kKonecHodnoty + 4, top, 20, 14);
        }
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
    Place(PojezdyVrtaku, 237 + posun, 4, 233, 153);

    // The job time by the machine's profile (Data, Parametry vrtačky), under the runs' times.
    Place(Popisek(QStringLiteral("Odhadovaný čas práce :")), 239 + posun, 163, 140, 15);
    CasPraceCelkem = Hodnota("CasPraceCelkem", clGreen);
    Place(CasPraceCelkem, 380 + posun, 163, 88, 15);

    // Slots drilled as rows of hits, counted beside the holes they are drilled as.
    Place(Popisek(QStringLiteral("Počet drážek :")), 239 + posun, 180, 140, 15);
    PocetDrazek = Hodnota("PocetDrazek", clBlue);
    Place(PocetDrazek, 380 + posun, 180, 88, 15);

    BitBtn1 = new TBitBtn(QStringLiteral("&OK"), this, mrOk);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    Place(BitBtn1, 297 + posun, 199, 113, 34);

    AnalizaPrubeh = new TGauge;
    AnalizaPrubeh->setObjectName(QStringLiteral("AnalizaPrubeh"));
    Place(AnalizaPrubeh, 4, 238, 465 + posun, 20);
    AnalizaPrubeh->hide();

    AnalizaKompletni = new TStaticText(QStringLiteral("Analíza kompletní !"));
    AnalizaKompletni->setObjectName(QStringLiteral("AnalizaKompletni"));
    QFont bold = AnalizaKompletni->font();
    bold.setPixelSize(13);
    bold.setBold(true);
    AnalizaKompletni->setFont(bold);
    AnalizaKompletni->setAlignment(Qt::AlignCenter);
    Place(AnalizaKompletni, 4, 238, 465 + posun, 20);
    AnalizaKompletni->hide();

    SetClientSize(474 + posun, 263);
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
    const bool palce = DirkomatForm->Palce;
    for (TLabel* j : Jednotky)
        j->SetCaption(JednotkaDelky(palce));
    Vrtaky->SetCaption(QString::number(PocetVrtaku));
    Otvoru->SetCaption(QString::number(PocetOtvoru));
    PocetDrazek->SetCaption(QString::number(::PocetDrazek(OtvorDrazka.data(), n)));
    AnalizaPrubeh->SetMaxValue(n);
    // The dialog shows itself before the work begins.
    Application->ProcessMessages();

    // One row per drill-list entry; runs beyond them have no row of their own.
    const int radku = PocetVrtaku;
    PojezdyVrtaku->SetRowCount(radku + 1);
    for (int row = 1; row < PojezdyVrtaku->RowCount(); ++row)
        for (int c = 0; c < 4; ++c)
            PojezdyVrtaku->SetCell(c, row, QString());
    PojezdyVrtaku->SetCell(0, 0, QStringLiteral("Vrták"));
    PojezdyVrtaku->SetCell(1, 0, QStringLiteral("Počet"));
    PojezdyVrtaku->SetCell(2, 0, palce ? QStringLiteral("Pojezd (in)") : QStringLiteral("Pojezd"));
    PojezdyVrtaku->SetCell(3, 0, QStringLiteral("Čas"));
    CasPraceCelkem->SetCaption(QStringLiteral("0:00"));

    auto zapisRadek = [&](std::size_t beh, std::uint8_t vrtak, int pocet, long double pojezd) {
        const int row = int(beh) + 1;
        if (row > radku) return;
        PojezdyVrtaku->SetCell(0, row, QStringLiteral("T ") + QString::number(vrtak));
        PojezdyVrtaku->SetCell(1, row, QString::number(pocet));
        PojezdyVrtaku->SetCell(2, row, TextDelky(pojezd, palce));
    };
    auto zapisHodnoty = [&](const TAnalyzaOtvoru& a) {
        RozmerX->SetCaption(TextSetin(a.MaxX - a.MinX, palce));
        RozmerY->SetCaption(TextSetin(a.MaxY - a.MinY, palce));
        RozmerX00->SetCaption(TextSetin(a.MaxX, palce));
        RozmerY00->SetCaption(TextSetin(a.MaxY, palce));
        minXLabel->SetCaption(TextSetin(a.MinX, palce));
        minYLabel->SetCaption(TextSetin(a.MinY, palce));
        maxXLabel->SetCaption(TextSetin(a.MaxX, palce));
        maxYLabel->SetCaption(TextSetin(a.MaxY, palce));
        PojezdCelkem->SetCaption(TextDelky(a.Celkem, palce));
    };

    // The figures come from the core's analysis; the dialog shows them as it goes. A run's row gets
    // its final texts when the next run begins; in between it is written only when the screen can
    // show it.
    std::size_t hotovych = 0;
    const TAnalyzaOtvoru a =
        AnalyzujOtvory(n, [&](int k, const TAnalyzaOtvoru& dosud, const TBehVrtaku& beh) {
            for (; hotovych < dosud.Behy.size(); ++hotovych) {
                const TBehVrtaku& b = dosud.Behy[hotovych];
                zapisRadek(hotovych, b.Vrtak, b.Pocet, b.Pojezd);
            }
            if ((k & 63) == 0 && Application->MessagesDue()) {
                AnalizaPrubeh->SetProgress(k);
                // The row of a run that goes on shows the count before its newest hole.
                if (beh.Pocet > 1) zapisRadek(hotovych, beh.Vrtak, beh.Pocet - 1, beh.Pojezd);
                zapisHodnoty(dosud);
                Application->ProcessMessages();
            }
        });
    if (n >= 2) AnalizaPrubeh->SetProgress(n);
    for (std::size_t i = 0; i < a.Behy.size(); ++i)
        zapisRadek(i, a.Behy[i].Vrtak, a.Behy[i].Pocet, a.Behy[i].Pojezd);
    zapisHodnoty(a);
    r = std::max(1, int(a.Behy.size()));
    // The machine time of each run (its tool change, the moves to its holes, its holes) and of the
    // whole job, one more linear pass.
    // The G-code mode of the estimate, when the G-code profile's dialog has it on.
    const TDataPojezdu data{OtvorX.data(), OtvorY.data(), OtvorVrtak.data(), n};
    const TCasPrace cas =
        OdhadCasuGkodu ? CasPraceGkodu(data, ProfilVrtacky, ProfilGkodu) : CasPrace(data, ProfilVrtacky);
    for (std::size_t b = 0; b < cas.Behy.size() && int(b) < radku; ++b)
        PojezdyVrtaku->SetCell(3, int(b) + 1, TextCasu(cas.Behy[b].Celkem()));
    CasPraceCelkem->SetCaption(TextCasu(cas.Celkem()));
    // The grid's columns as wide as their longest text, never narrower than laid out.
    const int sirky[4] = {40, 45, 72, 56};
    for (int c = 0; c < 4; ++c)
        PojezdyVrtaku->PrizpusobSloupec(c, sirky[c]);
}
