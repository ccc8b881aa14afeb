#include "Dirkomat_Poject.h"

#include "Dirkomat_Analiza.h"
#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_about.h"
#include "Excellon.h"
#include "Historie.h"
#include "Model.h"
#include "Reader.h"
#include "SouborMer.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QThread>

TDirkomatForm* DirkomatForm = nullptr;

namespace {
// Small pictures of our own for the toolbar, drawn at start-up.
QIcon Ikona(const std::function<void(QPainter&)>& draw) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return QIcon(pm);
}

QIcon Lupa(bool plus) {
    return Ikona([plus](QPainter& p) {
        p.setPen(QPen(QColor(40, 40, 40), 1.5));
        p.setBrush(QColor(220, 235, 255));
        p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
        p.setPen(QPen(QColor(90, 60, 20), 2.5));
        p.drawLine(QPointF(9.5, 9.5), QPointF(14.5, 14.5));
        p.setPen(QPen(Qt::black, 1.5));
        p.drawLine(QPointF(3.5, 6), QPointF(8.5, 6));
        if (plus) p.drawLine(QPointF(6, 3.5), QPointF(6, 8.5));
    });
}

QIcon Vyber(int kind) {
    return Ikona([kind](QPainter& p) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 0, 0));
        p.drawEllipse(QRectF(4, 4, 4, 4));
        p.setBrush(kind == 3 ? QColor(0, 0, 0) : QColor(200, 0, 0));
        p.drawEllipse(QRectF(8, 8, 4, 4));
        p.setPen(QPen(Qt::black, 1.5));
        if (kind == 1 || kind == 2) p.drawLine(QPointF(10, 3), QPointF(15, 3));
        if (kind == 1) p.drawLine(QPointF(12.5, 0.5), QPointF(12.5, 5.5));
    });
}

// A bent arrow: back to the left for undo, on to the right for redo.
QIcon Sipka(bool vpravo) {
    return Ikona([vpravo](QPainter& p) {
        if (vpravo) p.setTransform(QTransform(-1, 0, 0, 1, 16, 0));
        p.setPen(QPen(QColor(20, 70, 150), 2));
        p.setBrush(Qt::NoBrush);
        QPainterPath oblouk;
        oblouk.moveTo(4, 6);
        oblouk.cubicTo(9, 6, 14, 6, 14, 10.5);
        oblouk.cubicTo(14, 13, 12, 14, 9, 14);
        p.drawPath(oblouk);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 70, 150));
        p.drawPolygon(QPolygonF({QPointF(0.5, 6), QPointF(6, 1.5), QPointF(6, 10.5)}));
    });
}

QIcon Text(const QString& t, QColor c = Qt::black) {
    return Ikona([t, c](QPainter& p) {
        QFont f = p.font();
        f.setPixelSize(10);
        f.setBold(true);
        p.setFont(f);
        p.setPen(c);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, t);
    });
}
} // namespace

TDirkomatForm::TDirkomatForm() {
    DirkomatForm = this;
    setObjectName(QStringLiteral("DirkomatForm"));
    SetCaption(QStringLiteral("Zobrazení dat pro vrtačku KR7400"));

    VytvorMenu();
    VytvorNastrojovouListu();

    Souradnice = new TStringGrid;
    Souradnice->setObjectName(QStringLiteral("Souradnice"));
    Souradnice->setAccessibleName(QStringLiteral("Souřadnice otvorů"));
    QFont small = Souradnice->font();
    small.setPixelSize(11);
    Souradnice->setFont(small);
    Souradnice->horizontalHeader()->setFont(small);
    Souradnice->SetColCount(3);
    Souradnice->SetFixedCols(0);
    Souradnice->SetFixedRows(1);
    Souradnice->SetRowCount(2);
    Souradnice->SetDefaultRowHeight(15);
    Souradnice->SetRowSelect(true);
    // Narrow columns clip long numbers rather than ending them with "...".
    Souradnice->setTextElideMode(Qt::ElideNone);
    // The grid and the drill list share the height the window gains; the scale stays beside the list.
    Place(Souradnice, 4, 32, 113, 201, akLeft | akHorniPolovina);

    SeznamVrtaku = new TCheckListBox;
    SeznamVrtaku->setObjectName(QStringLiteral("SeznamVrtaku"));
    SeznamVrtaku->setAccessibleName(QStringLiteral("Výběr zobrazených vrtáků"));
    SeznamVrtaku->setToolTip(QStringLiteral("Výběr zobrazených vrtáků"));
    QFont bold = SeznamVrtaku->font();
    bold.setPixelSize(11);
    bold.setBold(true);
    SeznamVrtaku->setFont(bold);
    SeznamVrtaku->SetItemHeight(13);
    Place(SeznamVrtaku, 4, 240, 69, 165, akLeft | akDolniPolovina);

    Meritko = new TTrackBar(Qt::Vertical);
    Meritko->setObjectName(QStringLiteral("Meritko"));
    Meritko->setAccessibleName(QStringLiteral("Měřítko"));
    Meritko->setToolTip(QStringLiteral("Změní měřítko pro zobrazení"));
    Meritko->SetMax(100);
    Meritko->SetMin(1);
    Meritko->SetPosition(100);
    Meritko->SetFrequency(10);
    Meritko->setTickPosition(QSlider::TicksRight);
    Place(Meritko, 80, 240, 37, 145, akLeft | akDolniPolovina);

    LupaLabel = new TLabel(QStringLiteral("1:100"));
    LupaLabel->setObjectName(QStringLiteral("LupaLabel"));
    LupaLabel->setAlignment(Qt::AlignCenter);
    Place(LupaLabel, 80, 392, 37, 13, akLeft | akBottom);

    Bevel1 = new TBevel;
    Place(Bevel1, 120, 32, 489, 357, akAll);

    PaintBox = new TPaintBox;
    PaintBox->setObjectName(QStringLiteral("PaintBox"));
    PaintBox->setAccessibleName(QStringLiteral("Výkres otvorů"));
    Place(PaintBox, 122, 34, 485, 353, akAll);

    ScrollBarX = new TScrollBar(Qt::Horizontal);
    ScrollBarX->setObjectName(QStringLiteral("ScrollBarX"));
    ScrollBarX->setAccessibleName(QStringLiteral("Posun výkresu vodorovně"));
    ScrollBarX->SetSmallChange(10);
    ScrollBarX->SetLargeChange(300);
    Place(ScrollBarX, 124, 392, 489, 16, akLeft | akRight | akBottom);

    ScrollBarY = new TScrollBar(Qt::Vertical);
    ScrollBarY->setObjectName(QStringLiteral("ScrollBarY"));
    ScrollBarY->setAccessibleName(QStringLiteral("Posun výkresu svisle"));
    ScrollBarY->SetSmallChange(10);
    ScrollBarY->SetLargeChange(300);
    Place(ScrollBarY, 612, 36, 16, 357, akTop | akRight | akBottom);

    StatusBar = new TStatusBar(5, 150);
    // The measuring tool's read-out: distance, dX and dY in both units, shown in place of the other
    // panels, as wide as the status bar.
    StatusBar->StretchPanel(4);
    StatusBar->Panel(4)->hide();
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    Place(StatusBar, 0, 411, 630, 19, akLeft | akRight | akBottom);

    BlikaniBodu = new TTimer(this);
    BlikaniBodu->SetInterval(500);

    OpenDialog.Filter = QStringLiteral("Soubory pro vrtačku (*.mer)|*.mer|Všechny soubory (*.*)|*.*");
    OpenDialog1.Filter = QStringLiteral("Soubor průměru vrtáků (*.dri)|*.dri|Všechny soubory (*.*)|*.*");
    // What the design programs name their drill files, a plain text one (Altium, P-CAD) included.
    ImportDialog.Filter =
        QStringLiteral("Vrtací soubory Excellon (*.drl;*.drd;*.xln;*.exc;*.cnc;*.nc;*.ncd;*.txt;*.TXT)|"
                       "*.drl;*.drd;*.xln;*.exc;*.cnc;*.nc;*.ncd;*.txt;*.TXT|Všechny soubory (*.*)|*.*");
    ImportDialog.Title = QStringLiteral("Importovat soubor Excellon");
    SaveDialog.Filter = OpenDialog.Filter;
    SaveDialog.DefaultExt = QStringLiteral("mer");
    SaveDialog1.Filter = OpenDialog1.Filter;
    SaveDialog1.DefaultExt = QStringLiteral("dri");
    SaveDialog1.Title = QStringLiteral("Uložit průměry vrtáků");
    SaveDialog2.Filter = QStringLiteral("Vrtací soubory Excellon (*.drl)|*.drl|Všechny soubory (*.*)|*.*");
    SaveDialog2.DefaultExt = QStringLiteral("drl");
    SaveDialog2.Title = QStringLiteral("Exportovat soubor Excellon");
    SaveDialog3.Filter =
        QStringLiteral("G-kód (*.nc;*.ngc;*.gcode;*.tap;*.txt)|*.nc;*.ngc;*.gcode;*.tap;*.txt|"
                       "Všechny soubory (*.*)|*.*");

    // Events.
    Meritko->OnChange = [this] { MeritkoChange(); };
    ScrollBarX->OnChange = [this] { ScrollBarYChange(); };
    ScrollBarY->OnChange = [this] { ScrollBarYChange(); };
    PaintBox->OnPaint = [this] { PaintBoxPaint(); };
    PaintBox->OnMouseDown = [this](TMouseButton b, TShiftState s, int x, int y) {
        PaintBoxMouseDown(b, s, x, y);
    };
    PaintBox->OnMouseMove = [this](TShiftState s, int x, int y) { PaintBoxMouseMove(s, x, y); };
    PaintBox->OnMouseWheel = [this](double kroky, Qt::KeyboardModifiers klavesy) {
        KoleckoMysi(kroky, klavesy);
    };
    PaintBox->OnMouseUp = [this](TMouseButton b, TShiftState s, int x, int y) {
        PaintBoxMouseUp(b, s, x, y);
    };
    Souradnice->OnClick = [this] { SouradniceClick(); };
    Souradnice->OnShownText = [this](int c, int r) { return SouradniceZobrazenyText(c, r); };
    Souradnice->OnDrawCell = [this](int c, int r, const QRect& rect, TGridDrawState st, TCanvas& cv) {
        SouradniceDrawCell(c, r, rect, st, cv);
    };
    SeznamVrtaku->OnClickCheck = [this] { SeznamVrtakuClickCheck(); };
    SeznamVrtaku->OnDrawItem = [this](int i, const QRect& rect, bool sel, TCanvas& cv) {
        SeznamVrtakuDrawItem(i, rect, sel, cv);
    };
    BlikaniBodu->OnTimer = [this] { BlikaniBoduTimer(); };
    VytvorMenuSeznamuVrtaku();
    OnShow = [this] { FormShow(); };
    OnCloseQuery = [this] { return FormCloseQuery(); };
    OnClose = [] {
        // Closing the main window ends the program (when its message loop runs).
        if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::quit();
    };

    SetClientSize(630, 430);
    // Smaller, the status bar would cover the drill list and the tool bar would hide buttons.
    SetMinClientSize(500, 430);
    CentreOn(nullptr);
    FormCreate();
    PripojHistorii();
}

void TDirkomatForm::VytvorMenu() {
    QMenuBar* bar = Menu();
    auto item = [this](QMenu* menu, const char* name, const QString& caption, TNotifyEvent handler,
                       const QKeySequence& shortcut = {}) {
        auto* it = new TMenuItem(caption, this);
        it->setObjectName(QString::fromLatin1(name));
        if (!shortcut.isEmpty()) it->setShortcut(shortcut);
        it->OnClick = std::move(handler);
        menu->addAction(it);
        return it;
    };
    auto radio = [](QActionGroup* group, TMenuItem* it, bool checked) {
        it->setCheckable(true);
        group->addAction(it);
        it->setChecked(checked);
    };

    QMenu* soubor = bar->addMenu(QStringLiteral("&Soubor"));
    Otevi1 = item(
        soubor, "Otevi1", QStringLiteral("&Otevři"), [this] { Otevi1Click(); },
        QKeySequence(QStringLiteral("Ctrl+O")));
    Otevi1->setStatusTip(QStringLiteral("Otevře soubor vrtačky"));
    Otevi1->setToolTip(QStringLiteral("Otevře soubor vrtačky"));
    Natiprmeryvrtk1 = item(soubor, "Natiprmeryvrtk1", QStringLiteral("Načti průměry vrtáků"),
                           [this] { Natiprmeryvrtk1Click(); });
    ImportujExcellon1 = item(
        soubor, "ImportujExcellon1", QStringLiteral("&Importuj Excellon…"),
        [this] { ImportujExcellon1Click(); }, QKeySequence(QStringLiteral("Ctrl+E")));
    PripojitExcellon1 = item(soubor, "PripojitExcellon1", QStringLiteral("&Připojit Excellon…"),
                             [this] { PripojExcellon1Click(); });
    NastaveniImportuMenu = item(soubor, "NastaveniImportuMenu", QStringLiteral("&Nastavení importu…"),
                                [this] { NastaveniImportuClick(); });
    PodkladGerber1 =
        item(soubor, "PodkladGerber1", QStringLiteral("Po&dklad Gerber…"), [this] { PodkladGerber1Click(); });
    PodkladGerber1->setStatusTip(QStringLiteral("Načte měděné vrstvy desky (Gerber) a kreslí je pod otvory"));
    soubor->addSeparator();
    Ulo1 = item(
        soubor, "Ulo1", QStringLiteral("&Ulož"), [this] { Ulo1Click(); },
        QKeySequence(QStringLiteral("Ctrl+S")));
    Ulojako1 = item(soubor, "Ulojako1", QStringLiteral("Ulož j&ako…"), [this] { Ulojako1Click(); });
    Uloprmryvrtk1 = item(soubor, "Uloprmryvrtk1", QStringLiteral("Ulož průměry vrtáků…"),
                         [this] { Uloprmryvrtk1Click(); });
    soubor->addSeparator();
    Exportovatobrzek1 = item(soubor, "Exportovatobrzek1", QStringLiteral("Exportovat o&brázek…"),
                             [this] { Exportovatobrzek1Click(); });
    ExportovatExcellon1 = item(soubor, "ExportovatExcellon1", QStringLiteral("&Exportovat Excellon…"),
                               [this] { ExportovatExcellon1Click(); });
    ExportovatGkod1 = item(soubor, "ExportovatGkod1", QStringLiteral("Exportovat &G-kód…"),
                           [this] { ExportovatGkod1Click(); });
    soubor->addSeparator();
    Zavtsoubor1 =
        item(soubor, "Zavtsoubor1", QStringLiteral("&Zavřít soubor"), [this] { Zavtsoubor1Click(); });
    soubor->addSeparator();
    Konec1 = item(
        soubor, "Konec1", QStringLiteral("&Konec"), [this] { Konec1Click(); },
        QKeySequence(QStringLiteral("Alt+X")));

    QMenu* zobrazeni = bar->addMenu(QStringLiteral("&Zobrazení"));
    // The scale item has no handler of its own: the track bar beside the drawing sets the scale.
    Mtko1 =
        item(zobrazeni, "Mtko1", QStringLiteral("&Měřítko"), nullptr, QKeySequence(QStringLiteral("Ctrl+M")));
    ZvetsitMenu = item(zobrazeni, "ZvetsitMenu", QStringLiteral("&Zvětšit"), [this] { ZvetsitClick(); });
    ZvetsitMenu->setCheckable(true);
    NulovyBodMenu =
        item(zobrazeni, "NulovyBodMenu", QStringLiteral("&Nulový bod myší"), [this] { Souradnice00Click(); });
    NulovyBodMenu->setCheckable(true);
    ZmeritMenu = item(zobrazeni, "ZmeritMenu", QStringLiteral("Změři&t"), [this] { ZmeritClick(); });
    ZmeritMenu->setCheckable(true);
    Zmenit1 = item(zobrazeni, "Zmenit1", QStringLiteral("Zm&enšit"), [this] { ZmensitClick(); });
    Zobrazitcelouvrtaku1 = item(zobrazeni, "Zobrazitcelouvrtaku1", QStringLiteral("Zobrazit celou vrtačku"),
                                [this] { LupaVseClick(); });
    Nalezenazobrazenvybranhootvoru1 =
        item(zobrazeni, "Nalezenazobrazenvybranhootvoru1",
             QStringLiteral("Nalezení a zobrazení vybraného otvoru"), [this] { NajdiOtvorClick(); });
    zobrazeni->addSeparator();
    auto* rezimy = new QActionGroup(this);
    Zobrazovatpouzestedyotvor1 =
        item(zobrazeni, "Zobrazovatpouzestedyotvor1", QStringLiteral("Zobrazovat pouze středy otvorů - kříž"),
             [this] { Zobrazovatpouzestedyotvor1Click(); });
    Zobrazovatcelotvory1 =
        item(zobrazeni, "Zobrazovatcelotvory1", QStringLiteral("Zobrazovat celé otvory - prázdný kruh"),
             [this] { Zobrazovatcelotvory1Click(); });
    Zobrazovatcelotvoryrafovankruh1 = item(zobrazeni, "Zobrazovatcelotvoryrafovankruh1",
                                           QStringLiteral("Zobrazovat celé otvory - šrafovaný kruh"),
                                           [this] { Zobrazovatcelotvoryrafovankruh1Click(); });
    Zobrazovatcelotvoryplnktuh1 =
        item(zobrazeni, "Zobrazovatcelotvoryplnktuh1", QStringLiteral("Zobrazovat celé otvory - plný ktuh"),
             [this] { Zobrazovatcelotvoryplnktuh1Click(); });
    radio(rezimy, Zobrazovatpouzestedyotvor1, true);
    radio(rezimy, Zobrazovatcelotvory1, false);
    radio(rezimy, Zobrazovatcelotvoryrafovankruh1, false);
    radio(rezimy, Zobrazovatcelotvoryplnktuh1, false);
    zobrazeni->addSeparator();
    Zobrazitdrhupojezdu1 = item(zobrazeni, "Zobrazitdrhupojezdu1", QStringLiteral("Zobrazit &dráhu pojezdu"),
                                [this] { DrahaPojezduClick(); });
    Zobrazitdrhupojezdu1->setCheckable(true);
    PohledZespodu1 = item(zobrazeni, "PohledZespodu1", QStringLiteral("Pohled ze&spodu"),
                          [this] { PohledZespoduClick(); });
    PohledZespodu1->setCheckable(true);
    PohledZespodu1->setStatusTip(QStringLiteral("Zobrazí desku zrcadlově, jak ji vidí pohled zespodu"));
    VrstvyPodkladu1 = item(zobrazeni, "VrstvyPodkladu1", QStringLiteral("&Vrstvy podkladu Gerber"),
                           [this] { VrstvyPodkladuClick(); });
    VrstvyPodkladu1->setStatusTip(QStringLiteral("Zobrazí seznam vrstev Gerber pod otvory"));
    zobrazeni->addSeparator();
    auto* jednotky = new QActionGroup(this);
    Milimetry1 = item(zobrazeni, "Milimetry1", QStringLiteral("Údaje v m&ilimetrech"),
                      [this] { JednotkyClick(false); });
    Palce1 = item(zobrazeni, "Palce1", QStringLiteral("Údaje v &palcích"), [this] { JednotkyClick(true); });
    radio(jednotky, Milimetry1, true);
    radio(jednotky, Palce1, false);

    QMenu* vyber = bar->addMenu(QStringLiteral("&Výběr"));
    auto* mody = new QActionGroup(this);
    NovyVyberMenu = item(vyber, "NovyVyberMenu", QStringLiteral("&Nový"), [this] { NovyVyberMenuClick(); });
    PridatMenu = item(vyber, "PridatMenu", QStringLiteral("&Přidat"), [this] { PridatMenuClick(); });
    OdebratMenu = item(vyber, "OdebratMenu", QStringLiteral("&Odebrat"), [this] { OdebratMenuClick(); });
    InvertovatMenu =
        item(vyber, "InvertovatMenu", QStringLiteral("Inv&ertovat"), [this] { InvertovatMenuClick(); });
    radio(mody, NovyVyberMenu, true);
    radio(mody, PridatMenu, false);
    radio(mody, OdebratMenu, false);
    radio(mody, InvertovatMenu, false);
    vyber->addSeparator();
    VybratVseMenu = item(vyber, "VybratVseMenu", QStringLiteral("&Vybrat vše"), [this] { VyberVseClick(); });
    ZrusitVyberMenu =
        item(vyber, "ZrusitVyberMenu", QStringLiteral("&Zrušit výběr"), [this] { ZrusitVyberClick(); });
    InvertovatVseMenu = item(
        vyber, "InvertovatVseMenu", QStringLiteral("&Invertovat vše"), [this] { InverzeVyberuVseClick(); },
        QKeySequence(QStringLiteral("Ctrl+I")));

    VytvorMenuUpravy(bar);

    QMenu* vrtaky = bar->addMenu(QStringLiteral("Vr&táky"));
    Definovatprmryvrtk1 = item(vrtaky, "Definovatprmryvrtk1", QStringLiteral("&Definovat průměry vrtáků"),
                               [this] { Definovatprmryvrtk1Click(); });
    Zmnabarvyvrtku1 = item(vrtaky, "Zmnabarvyvrtku1", QStringLiteral("Změ&na barvy vrtáku pro zobrazení"),
                           [this] { Zmnabarvyvrtku1Click(); });
    vrtaky->addSeparator();
    Smazatnepouitvrtky1 = item(vrtaky, "Smazatnepouitvrtky1", QStringLiteral("Smazat nepo&užité vrtáky"),
                               [this] { Smazatnepouitvrtky1Click(); });
    Smazatvrtk1 =
        item(vrtaky, "Smazatvrtk1", QStringLiteral("Smazat &vrták"), [this] { Smazatvrtk1Click(); });
    vrtaky->addSeparator();
    Zsobnkvrtk1 =
        item(vrtaky, "Zsobnkvrtk1", QStringLiteral("&Zásobník vrtáků…"), [this] { Zsobnkvrtk1Click(); });
    Piaditvrtkyzezsobnku1 =
        item(vrtaky, "Piaditvrtkyzezsobnku1", QStringLiteral("&Přiřadit vrtáky ze zásobníku"),
             [this] { Piaditvrtkyzezsobnku1Click(); });
    Zapsatvyvrtanouprci1 = item(vrtaky, "Zapsatvyvrtanouprci1", QStringLiteral("Zap&sat vyvrtanou práci"),
                                [this] { Zapsatvyvrtanouprci1Click(); });

    QMenu* data = bar->addMenu(QStringLiteral("&Data"));
    Analizovat1 = item(data, "Analizovat1", QStringLiteral("&Analizovat"), [this] { Analizovat1Click(); });
    Kontorlapekryvuvrtk1 = item(data, "Kontorlapekryvuvrtk1", QStringLiteral("&Kontorla překryvu vrtáků"),
                                [this] { Kontorlapekryvuvrtk1Click(); });
    KontrolaMedi1 = item(data, "KontrolaMedi1", QStringLiteral("Kontrola proti &mědi…"),
                         [this] { KontrolaMedi1Click(); });
    KontrolaMedi1->setStatusTip(
        QStringLiteral("Zkontroluje otvory proti ploškám měděných vrstev podkladu Gerber"));
    data->addSeparator();
    Setditotvorydlevrtk1 = item(data, "Setditotvorydlevrtk1", QStringLiteral("&Setřídit otvory dle vrtáků"),
                                [this] { SetriditOtvoryClick(); });
    Nejkradpojezd1 =
        item(data, "Nejkradpojezd1", QStringLiteral("&Nejkratší pojezd"), [this] { Nejkradpojezd1Click(); });
    Zkrtitpojezd1 =
        item(data, "Zkrtitpojezd1", QStringLiteral("&Zkrátit pojezd"), [this] { Zkrtitpojezd1Click(); });
    data->addSeparator();
    Parametryvrtaky1 = item(data, "Parametryvrtaky1", QStringLiteral("Parametry &vrtačky…"),
                            [this] { Parametryvrtaky1Click(); });
    ParametryGkodu1 = item(data, "ParametryGkodu1", QStringLiteral("Parametry &G-kódu…"),
                           [this] { ParametryGkodu1Click(); });

    QMenu* pomoc = bar->addMenu(QStringLiteral("&Pomoc"));
    Oaplikaci1 = item(pomoc, "Oaplikaci1", QStringLiteral("O &aplikaci"), [this] { Oaplikaci1Click(); });
}

void TDirkomatForm::VytvorNastrojovouListu() {
    ToolBar1 = new TToolBar;
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto* skupina = new std::vector<TToolButton*>;
    ToolBar1->AddSeparator(4);
    Otevri = ToolBar1->AddButton(QStringLiteral("Otevri"), tbsButton, false, QStringLiteral("Otevřít soubor"),
                                 Ikona([](QPainter& p) {
                                     p.setPen(QColor(120, 90, 0));
                                     p.setBrush(QColor(250, 210, 90));
                                     p.drawRect(QRectF(1.5, 4.5, 13, 9));
                                     p.drawRect(QRectF(1.5, 2.5, 5, 2));
                                 }));
    ToolButton8 = ToolBar1->AddButton(QStringLiteral("ToolButton8"), tbsButton, false, QString(),
                                      Text(QStringLiteral("Ø"), Qt::darkBlue));
    ToolButton8->setAccessibleName(QStringLiteral("Načti průměry vrtáků"));
    ToolBar1->AddSeparator(16);
    ZpetTlacitko = ToolBar1->AddButton(QStringLiteral("ZpetTlacitko"), tbsButton, false,
                                       QStringLiteral("Zpět"), Sipka(false));
    ZnovuTlacitko = ToolBar1->AddButton(QStringLiteral("ZnovuTlacitko"), tbsButton, false,
                                        QStringLiteral("Znovu"), Sipka(true));
    ToolBar1->AddSeparator(16);
    Zvetsit = ToolBar1->AddButton(QStringLiteral("Zvetsit"), tbsCheck, false, QStringLiteral("Zvětšení"),
                                  Lupa(true));
    NulovyBod = ToolBar1->AddButton(QStringLiteral("NulovyBod"), tbsCheck, false,
                                    QStringLiteral("Nulový bod myší"), Ikona([](QPainter& p) {
                                        p.setPen(QPen(Qt::black, 1.2));
                                        p.drawLine(QPointF(8, 1), QPointF(8, 15));
                                        p.drawLine(QPointF(1, 8), QPointF(15, 8));
                                        p.setPen(QPen(Qt::red, 1.5));
                                        p.drawEllipse(QRectF(5, 5, 6, 6));
                                    }));
    Zmerit = ToolBar1->AddButton(
        QStringLiteral("Zmerit"), tbsCheck, false, QStringLiteral("Změřit"), Ikona([](QPainter& p) {
            // A ruler with its ticks.
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(QColor(250, 220, 120));
            p.drawRect(QRectF(1.5, 5.5, 13, 6));
            for (int x = 3; x <= 13; x += 2)
                p.drawLine(QPointF(x + 0.5, 5.5), QPointF(x + 0.5, x % 4 == 1 ? 9 : 7.5));
        }));
    Zmensit = ToolBar1->AddButton(QStringLiteral("Zmensit"), tbsButton, false, QStringLiteral("Zmenšení"),
                                  Lupa(false));
    LupaVse = ToolBar1->AddButton(
        QStringLiteral("LupaVse"), tbsButton, false, QString(), Ikona([](QPainter& p) {
            p.setPen(QPen(Qt::black, 1.2));
            p.setBrush(QColor(200, 230, 200));
            p.drawRect(QRectF(2.5, 2.5, 11, 11));
            p.setBrush(Qt::black);
            for (QPointF c : {QPointF(5, 5), QPointF(11, 5), QPointF(5, 11), QPointF(11, 11)})
                p.drawEllipse(c, 1, 1);
        }));
    LupaVse->setAccessibleName(QStringLiteral("Zobrazit celou vrtačku"));
    NajdiOtvor = ToolBar1->AddButton(QStringLiteral("NajdiOtvor"), tbsButton, false,
                                     QStringLiteral("Zobrazi vybrany otvor"), Ikona([](QPainter& p) {
                                         p.setPen(QPen(Qt::red, 1.5));
                                         p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
                                         p.drawLine(QPointF(8, 0), QPointF(8, 5));
                                         p.drawLine(QPointF(8, 11), QPointF(8, 16));
                                         p.drawLine(QPointF(0, 8), QPointF(5, 8));
                                         p.drawLine(QPointF(11, 8), QPointF(16, 8));
                                     }));
    DrahaPojezdu =
        ToolBar1->AddButton(QStringLiteral("DrahaPojezdu"), tbsCheck, false,
                            QStringLiteral("Zobrazit dráhu pojezdu"), Ikona([](QPainter& p) {
                                p.setPen(QPen(QColor(0, 110, 0), 1.2));
                                p.drawPolyline(QPolygonF({QPointF(1.5, 14.5), QPointF(5, 4), QPointF(10, 11),
                                                          QPointF(14.5, 2.5)}));
                                p.setPen(QPen(Qt::black, 1.2));
                                for (QPointF c : {QPointF(5, 4), QPointF(10, 11), QPointF(14.5, 2.5)}) {
                                    p.drawLine(c - QPointF(2, 0), c + QPointF(2, 0));
                                    p.drawLine(c - QPointF(0, 2), c + QPointF(0, 2));
                                }
                            }));
    ToolBar1->AddSeparator(16);
    NovyVyber = ToolBar1->AddButton(QStringLiteral("NovyVyber"), tbsCheck, true, QStringLiteral("Nový výběr"),
                                    Vyber(0));
    PridatVyber = ToolBar1->AddButton(QStringLiteral("PridatVyber"), tbsCheck, true,
                                      QStringLiteral("Přidat k výběru"), Vyber(1));
    OdebratVyber = ToolBar1->AddButton(QStringLiteral("OdebratVyber"), tbsCheck, true,
                                       QStringLiteral("Odstranit z výběru"), Vyber(2));
    InverzeVyber = ToolBar1->AddButton(QStringLiteral("InverzeVyber"), tbsCheck, true,
                                       QStringLiteral("UInvertovat výběr"), Vyber(3));
    // The hint keeps its letter too many; a screen reader says the command.
    InverzeVyber->setAccessibleName(QStringLiteral("Invertovat výběr"));
    for (TToolButton* b : {NovyVyber, PridatVyber, OdebratVyber, InverzeVyber})
        b->JoinGroup(skupina);
    NovyVyber->SetDown(true);
    ToolBar1->AddSeparator(5);
    VyberVse = ToolBar1->AddButton(QStringLiteral("VyberVse"), tbsButton, false, QString(),
                                   Text(QStringLiteral("V")));
    VyberVse->setAccessibleName(QStringLiteral("Vybrat vše"));
    ZrusitVyber = ToolBar1->AddButton(QStringLiteral("ZrusitVyber"), tbsButton, false, QString(),
                                      Text(QStringLiteral("Z")));
    ZrusitVyber->setAccessibleName(QStringLiteral("Zrušit výběr"));
    InverzeVyberuVse = ToolBar1->AddButton(QStringLiteral("InverzeVyberuVse"), tbsButton, false, QString(),
                                           Text(QStringLiteral("I")));
    InverzeVyberuVse->setAccessibleName(QStringLiteral("Invertovat vše"));

    Otevri->OnClick = [this] { Otevi1Click(); };
    ToolButton8->OnClick = [this] { Natiprmeryvrtk1Click(); };
    ZpetTlacitko->OnClick = [this] { Zpet1Click(); };
    ZnovuTlacitko->OnClick = [this] { Znovu1Click(); };
    Zvetsit->OnClick = [this] { ZvetsitClick(); };
    NulovyBod->OnClick = [this] { Souradnice00Click(); };
    Zmerit->OnClick = [this] { ZmeritClick(); };
    Zmensit->OnClick = [this] { ZmensitClick(); };
    LupaVse->OnClick = [this] { LupaVseClick(); };
    NajdiOtvor->OnClick = [this] { NajdiOtvorClick(); };
    DrahaPojezdu->OnClick = [this] { DrahaPojezduClick(); };
    NovyVyber->OnClick = [this] { NovyVyberMenuClick(); };
    PridatVyber->OnClick = [this] { PridatMenuClick(); };
    OdebratVyber->OnClick = [this] { OdebratMenuClick(); };
    InverzeVyber->OnClick = [this] { InvertovatMenuClick(); };
    VyberVse->OnClick = [this] { VyberVseClick(); };
    ZrusitVyber->OnClick = [this] { ZrusitVyberClick(); };
    InverzeVyberuVse->OnClick = [this] { InverzeVyberuVseClick(); };
    Place(ToolBar1, 0, 0, 630, 29, akLeft | akTop | akRight);
}

// ---------------------------------------------------------------------------------------------
void TDirkomatForm::FormCreate() {
    Souradnice->SetCell(0, 0, QStringLiteral("X"));
    Souradnice->SetCell(1, 0, QStringLiteral("Y"));
    Souradnice->SetCell(2, 0, QStringLiteral("Vr."));
    Souradnice->SetColWidth(0, 35);
    Souradnice->SetColWidth(1, 35);
    Souradnice->SetColWidth(2, 20);
    setAcceptDrops(true);
}

void TDirkomatForm::FormShow() {
    // The command line is looked at when the window is first shown, not on later showings.
    static bool shown = false;
    if (shown) return;
    shown = true;
    NactiZPrikazoveRadky();
}

void TDirkomatForm::NactiZPrikazoveRadky() {
    if (Application->Arguments.isEmpty()) return;
    const QString path = Application->Arguments.first();
    if (!QFileInfo(path).isFile()) return;
    if (JeSouborExcellon(path)) {
        // An Excellon file carries its own diameters; no companion file belongs to it.
        ImportujExcellon(path);
        Application->ProcessMessages();
        StartovniSouborPrumeru.clear();
        return;
    }
    OpenDialog.FileName = path;
    ZrusZmenu();
    NulujPredNactenim();
    NactiData();
    Application->ProcessMessages();
    StartovniSouborPrumeru = DoprovodnySoubor(path);
    if (!StartovniSouborPrumeru.isEmpty()) OpenDialog1.FileName = StartovniSouborPrumeru;
}

void TDirkomatForm::NulujPredNactenim() {
    PonechatPodklad();
    NulujModelPredNactenim();
    SeznamVrtaku->Clear();
    // The edits of the previous data cannot be taken back into new ones.
    Historie.Vyprazdni();
    Souradnice->SetRowCount(2);
    // Row 1 must not go on showing the previous file's first hole when this file brings none.
    for (int c = 0; c < 3; ++c)
        Souradnice->SetCell(c, 1, QString());
}

void TDirkomatForm::Otevi1Click() {
    if (!UlozitZmeny()) return;
    if (!OpenDialog.Execute(this)) return;
    ZrusZmenu();
    NulujPredNactenim();
    NactiData();
    Application->ProcessMessages();
    TStringGrid* prumery = DefinicePrumeruVrtakuForm->Prumery;
    for (int r = 1; r < prumery->RowCount(); ++r)
        for (int c = 0; c < 4; ++c)
            prumery->SetCell(c, r, QString());
    const QString dri = DoprovodnySoubor(OpenDialog.FileName);
    if (!dri.isEmpty()) {
        OpenDialog1.FileName = dri;
        NactiPrumery();
    }
}

void TDirkomatForm::UpusteniSouboru(const QString& path) {
    if (!UlozitZmeny()) return;
    if (JeSouborExcellon(path)) {
        ImportujExcellon(path);
        return;
    }
    OpenDialog.FileName = path;
    ZrusZmenu();
    NulujPredNactenim();
    NactiData();
    const QString dri = DoprovodnySoubor(path);
    if (!dri.isEmpty()) {
        OpenDialog1.FileName = dri;
        NactiPrumery();
    }
}

void TDirkomatForm::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void TDirkomatForm::dropEvent(QDropEvent* e) {
    const QList<QUrl> urls = e->mimeData()->urls();
    // Only the first dropped file counts; the whole path is taken, however long.
    for (const QUrl& url : urls) {
        if (!url.isLocalFile()) continue;
        const QString path = url.toLocalFile();
        e->acceptProposedAction();
        Application->Dispatch([this, path] { UpusteniSouboru(path); });
        return;
    }
}

void TDirkomatForm::Zavtsoubor1Click() {
    if (!UlozitZmeny()) return;
    PonechatPodklad();
    SetCaption(QStringLiteral("Zobrazení dat pro vrtačku KR7400"));
    JmenoSouboru.clear();
    SouborUlozeni.clear();
    DataZeSouboru = false;
    NeuplnySoubor.clear();
    OmezeniNacteni.clear();
    TvarSouboru = {};
    SeznamVrtaku->Clear();
    PocetOtvoru = 0;
    StatusBar->SetPanelText(0, QString());
    PocetVrtaku = 0;
    // Once the holes are gone: the windows that follow the history see the board closed.
    Historie.Vyprazdni();
    Souradnice->SetRowCount(2);
    for (int c = 0; c < 3; ++c)
        Souradnice->SetCell(c, 1, QString());
    ObnovCasPrace();
    PaintBoxPaint();
    Meritko->SetPosition(100);
}

void TDirkomatForm::Konec1Click() {
    if (NeulozeneZmeny()) {
        // The unsaved-changes question takes the place of the exit question.
        if (!UlozitZmeny()) return;
        m_zavritBezDotazu = true;
        Close();
        m_zavritBezDotazu = false;
        return;
    }
    if (PocetOtvoru == 0 ||
        MessageDlg(QStringLiteral("Opravdu ukončit program ?"), mtConfirmation, mbYes | mbNo) == mrYes)
        Close();
}

void TDirkomatForm::Analizovat1Click() {
    if (PocetOtvoru <= 0) {
        MessageDlg(QStringLiteral("Nejsou načtena žádná data !"), mtInformation, mbOK);
        return;
    }
    AnalizaDatForm->ShowModal();
}

void TDirkomatForm::Oaplikaci1Click() {
    AboutForm->ShowModal();
}

void TDirkomatForm::OznacZmenu() {
    DataZmenena = 1;
    StatusBar->SetPanelText(2, QStringLiteral("Data byla změněna"));
}

void TDirkomatForm::ZrusZmenu() {
    DataZmenena = 0;
    StatusBar->SetPanelText(2, QString());
    // The data are the file's now (opened or saved): any other state of the history is a change.
    Historie.OznacUlozeni();
}
