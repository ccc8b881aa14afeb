// The main window: drawing area, coordinate grid, drill checklist, scale, menu, toolbar and status
// bar. One class; its handlers are filed by subsystem (model/, view/, edit/, diameters/, ...).
#pragma once

#include "Canvas.h"
#include "CheckListBox.h"
#include "Controls.h"
#include "Excellon.h"
#include "Koliky.h"
#include "Licovani.h"
#include "PanelDesky.h"
#include "StringGrid.h"
#include "ZapisPrumeru.h"
#include "ZarovnaniNaMed.h"

#include <cstdint>
#include <optional>
#include <vector>

struct TStavDat;
struct TPrirazeni;
struct TPlanZasobniku;
struct TBitZasobniku;

class TDirkomatForm : public TForm {
public:
    TDirkomatForm();

    // --- controls -------------------------------------------------------------------------------
    TToolBar* ToolBar1;
    TToolButton* Otevri;
    TToolButton* ToolButton8;
    TToolButton* ZpetTlacitko;
    TToolButton* ZnovuTlacitko;
    TToolButton* Zvetsit;
    TToolButton* NulovyBod; // the zero-point tool, beside the zoom tool
    TToolButton* Zmensit;
    TToolButton* LupaVse;
    TToolButton* NajdiOtvor;
    TToolButton* DrahaPojezdu; // the travel path shown over the board
    TToolButton* Zmerit;       // the measuring tool
    TToolButton* NovyVyber;
    TToolButton* PridatVyber;
    TToolButton* OdebratVyber;
    TToolButton* InverzeVyber;
    TToolButton* VyberVse;
    TToolButton* ZrusitVyber;
    TToolButton* InverzeVyberuVse;
    TStringGrid* Souradnice;
    TCheckListBox* SeznamVrtaku;
    TTrackBar* Meritko;
    TLabel* LupaLabel;
    TBevel* Bevel1;
    TPaintBox* PaintBox;
    TScrollBar* ScrollBarX;
    TScrollBar* ScrollBarY;
    TStatusBar* StatusBar;
    TTimer* BlikaniBodu;
    TOpenDialog OpenDialog;
    TOpenDialog OpenDialog1;
    TOpenDialog ImportDialog; // Excellon drill files
    TSaveDialog SaveDialog;   // ".mer" files
    TSaveDialog SaveDialog1;  // ".dri" files
    TSaveDialog SaveDialog2;  // Excellon drill files
    TSaveDialog SaveDialog3;  // G-code programs

    // --- menu -----------------------------------------------------------------------------------
    TMenuItem* Otevi1;
    TMenuItem* Natiprmeryvrtk1;
    TMenuItem* ImportujExcellon1;
    TMenuItem* NastaveniImportuMenu; // "&Nastavení importu…": how slots are drilled
    TMenuItem* PripojitExcellon1;    // "Připoj&it Excellon…": a file's holes added to the loaded ones
    TMenuItem* Ulo1;
    TMenuItem* Ulojako1;
    TMenuItem* Uloprmryvrtk1;
    TMenuItem* ExportovatExcellon1; // "Exportovat &Excellon…": the holes in their order as Excellon
    TMenuItem* PodkladGerber1;      // "Po&dklad Gerber…": copper layers under the holes
    TMenuItem* ExportovatGkod1;     // "Exportovat &G-kód…": the holes in their order as G-code
    TMenuItem* Exportovatobrzek1;   // "&Exportovat obrázek…": the drawing as PNG, SVG or PDF
    TMenuItem* Zavtsoubor1;
    TMenuItem* Konec1;
    TMenuItem* Mtko1;
    TMenuItem* ZvetsitMenu;
    TMenuItem* NulovyBodMenu; // "&Nulový bod myší": the zero-point tool
    TMenuItem* Zmenit1;
    TMenuItem* Zobrazitcelouvrtaku1;
    TMenuItem* Nalezenazobrazenvybranhootvoru1;
    TMenuItem* Zobrazovatpouzestedyotvor1;
    TMenuItem* Zobrazovatcelotvory1;
    TMenuItem* Zobrazovatcelotvoryrafovankruh1;
    TMenuItem* Zobrazovatcelotvoryplnktuh1;
    TMenuItem* PohledZespodu1;       // "Pohled ze&spodu": the board mirrored, as seen from below
    TMenuItem* VrstvyPodkladu1;      // "&Vrstvy podkladu Gerber": the layer list shown again
    TMenuItem* Zobrazitdrhupojezdu1; // "Zobrazit &dráhu pojezdu", with the toolbar's DrahaPojezdu
    TMenuItem* ZmeritMenu;           // "Z&měřit": the measuring tool
    TMenuItem* Milimetry1;           // read-out in millimetres
    TMenuItem* Palce1;               // read-out in inches
    TMenuItem* NovyVyberMenu;
    TMenuItem* PridatMenu;
    TMenuItem* OdebratMenu;
    TMenuItem* InvertovatMenu;
    TMenuItem* VybratVseMenu;
    TMenuItem* ZrusitVyberMenu;
    TMenuItem* InvertovatVseMenu;
    QMenu* UpravyMenu; // "Ú&pravy"
    TMenuItem* Zpet1;  // "&Zpět", naming the step it takes back
    TMenuItem* Znovu1; // "Z&novu"
    TMenuItem* Smazatotvor1;
    TMenuItem* Smazatvbr1;
    TMenuItem* Posunoutnulovboddovybranhootvoru1;
    TMenuItem* PehoditsouadniceXaY1;
    QMenu* Pevrtit1; // "P&řevrátit"
    TMenuItem* Vodorovn1;
    TMenuItem* Svisle1;
    TMenuItem* Panel1;    // "&Panel…"
    TMenuItem* Licovani1; // "&Lícování…"
    TMenuItem* Koliky1;   // "Přidat otvory pro &kolíky…"
    TMenuItem* Definovatprmryvrtk1;
    TMenuItem* Zmnabarvyvrtku1;
    TMenuItem* Smazatnepouitvrtky1;
    TMenuItem* Smazatvrtk1;
    TMenuItem* Zsobnkvrtk1;           // "&Zásobník vrtáků…"
    TMenuItem* Piaditvrtkyzezsobnku1; // "&Přiřadit vrtáky ze zásobníku"
    TMenuItem* Zapsatvyvrtanouprci1;  // "Zap&sat vyvrtanou práci"
    TMenuItem* Analizovat1;
    TMenuItem* Kontorlapekryvuvrtk1;
    TMenuItem* Setditotvorydlevrtk1;
    TMenuItem* Nejkradpojezd1;
    TMenuItem* Zkrtitpojezd1;
    TMenuItem* Parametryvrtaky1; // "Parametry &vrtačky…": the machine profile
    TMenuItem* KontrolaMedi1;    // "Kontrola proti &mědi…": the holes against the copper's pads
    TMenuItem* ParametryGkodu1;  // "Parametry &G-kódu…": the G-code profile
    TMenuItem* Oaplikaci1;

    // --- mouse drag state -------------------------------------------------------------------------
    bool Tazeni = false;
    TRect Ramecek;
    TRect RamecekKotva;
    TRect RamecekSvet;

    // --- shell (app/) ---------------------------------------------------------------------------
    void FormCreate();
    void FormShow();
    // The file named by the first command-line argument, as the first showing loads it.
    void NactiZPrikazoveRadky();
    void Otevi1Click();
    void UpusteniSouboru(const QString& path);
    void Zavtsoubor1Click();
    void Konec1Click();
    void Analizovat1Click();
    void Oaplikaci1Click();
    void OznacZmenu();
    void ZrusZmenu();
    // The reset before loading that all three open flows do.
    void NulujPredNactenim();

    // --- drill-data reader (model/) ---------------------------------------------------------------
    void NactiData();
    // The reading half of NactiData: the holes of OpenDialog's file into the table, their rows into
    // the grid and their drills into the list. The warning of a limit that stopped the read, or
    // empty; `nastroje` gets the notice of tool numbers stored modulo 256, or empty.
    QString NactiOtvoryASeznamy(QString* nastroje = nullptr);
    // The end of a complete load, shared by the reader and the import: file name, caption, status
    // panel 0, the margin round the extents, the view, and one warning box with what a limit stopped
    // and anything else the load wants said (`upozorneni`).
    void UkonciNacteni(const QString& soubor, const QString& omezeni, const QString& upozorneni = {});

    // --- saving and the Excellon import (app/Ukladani.cpp, app/ImportExcellon.cpp) ---------------
    void Ulo1Click();
    void Ulojako1Click();
    void Uloprmryvrtk1Click();
    void ExportovatExcellon1Click();
    void ImportujExcellon1Click();
    void NastaveniImportuClick();
    // Saves to the file the data came from, or asks for a name; true when the data were saved.
    bool Uloz();
    bool UlozJako();
    // Changed data not yet saved: holes, or data of a file that edits have emptied.
    bool NeulozeneZmeny() const;
    // With unsaved changes asks whether to save them; true when the command that asked may go on.
    bool UlozitZmeny();
    // The title-bar close: the unsaved-changes question.
    bool FormCloseQuery();
    // Reads an Excellon file into a fresh table; only when it reads completely does it replace the
    // loaded data, as a load of a drill-data file fills them, and its tools' diameters. A file that
    // leaves its format open goes through the format preview first. False when the user cancelled
    // or a limit of the table cut the holes short.
    bool ImportujExcellon(const QString& path);
    // Adds an Excellon file's holes to the loaded ones in one undo step, its tools renumbered
    // beside the loaded drills (same diameter, same drill).
    bool PripojExcellon(const QString& path);
    void PripojExcellon1Click();
    // The file's bytes read as Excellon, through the format preview when the format is open; false
    // when the preview was cancelled.
    bool PrectiExcellon(const QString& path, TExcellonData& data);
    // The imported tools' diameters into the diameters dialog, when an import left them there.
    void PrumeryImportu();

    // --- diameters (diameters/) -------------------------------------------------------------------
    void NactiPrumery();
    void Natiprmeryvrtk1Click();
    void Definovatprmryvrtk1Click();

    // --- scale and scrolling (view/) --------------------------------------------------------------
    void NastavMeritko(bool Prekreslit);
    void MeritkoChange();
    void ScrollBarYChange();
    void ZmensitClick();
    void ZvetsitClick();
    void LupaVseClick();
    void NajdiOtvorClick();
    // The current hole brought into view where `zakryto` (a window, in screen pixels) leaves the
    // drawing area free: its centre, or the middle of the largest free part beside the window.
    void NajdiOtvorMimo(const QRect& zakryto);
    // The mouse wheel over the board: it scrolls (with Shift sideways), with Ctrl it zooms.
    void KoleckoMysi(double kroky, Qt::KeyboardModifiers klavesy);
    // The last step of the view commands: the vertical position, whose change event repaints;
    // when it does not (no real change, or no handler), the view is repainted here.
    void NastavPoziciYaPrekresli(int pozice);

    // --- hole rendering (view/) -------------------------------------------------------------------
    void PaintBoxPaint();
    // "Soubor > Podklad Gerber…" (view/Dirkomat_PodkladGerber.cpp)
    void PodkladGerber1Click();
    // "Zobrazení > Pohled zespodu" (view/Dirkomat_PodkladGerber.cpp)
    void PohledZespoduClick();
    // "Zobrazení > Vrstvy podkladu Gerber" (view/Dirkomat_PodkladGerber.cpp)
    void VrstvyPodkladuClick();
    // The Gerber layers belong to the board: before another board or none, the user says whether to
    // keep them (view/Dirkomat_PodkladGerber.cpp).
    void PonechatPodklad();
    void KresliOtvor(int X, int Y, std::uint8_t Vrtak, TColor Barva);
    void KresliKriz(int X, int Y);
    void Zobrazovatpouzestedyotvor1Click();
    void Zobrazovatcelotvory1Click();
    void Zobrazovatcelotvoryrafovankruh1Click();
    void Zobrazovatcelotvoryplnktuh1Click();
    void SeznamVrtakuDrawItem(int Index, const QRect& Rect, bool Selected, TCanvas& Canvas);
    void SeznamVrtakuClickCheck();
    // Travel path over the board on or off (menu item and toolbar toggle); the drawing as a file.
    void DrahaPojezduClick();
    void Exportovatobrzek1Click();

    // --- coordinate grid, read-out, blinking (view/) ----------------------------------------------
    void SouradniceDrawCell(int ACol, int ARow, const QRect& Rect, TGridDrawState State, TCanvas& Canvas);
    // What a cell of the coordinate grid shows (Y with the file's sign), for drawing and reading.
    QString SouradniceZobrazenyText(int ACol, int ARow) const;
    void SouradniceClick();
    void BlikaniBoduTimer();
    void PaintBoxMouseMove(TShiftState Shift, int X, int Y);

    // --- mouse tools and selection (edit/) --------------------------------------------------------
    void PaintBoxMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void PaintBoxMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    void NovyVyberMenuClick();
    void PridatMenuClick();
    void OdebratMenuClick();
    void InvertovatMenuClick();
    void VyberVseClick();
    void ZrusitVyberClick();
    void InverzeVyberuVseClick();
    void Souradnice00Click();
    // --- drill colours (view/) and drill list edits (edit/) ----------------------------------------
    void Zmnabarvyvrtku1Click();
    void Smazatnepouitvrtky1Click();
    void Smazatvrtk1Click();
    // The checklist's right-button menu with the drill commands.
    void VytvorMenuSeznamuVrtaku();
    // --- the drill rack (edit/) ---------------------------------------------------------------------
    void Zsobnkvrtk1Click();
    void Piaditvrtkyzezsobnku1Click();
    // The data change of the rack command once its plan is accepted: drill numbers, the runs from
    // the smallest bit to the largest, each split where its bit reaches its limit, the drill list,
    // grid and diameters, one undo step, the modified mark and the notice of tool changes before and
    // after with the changes of worn bits.
    void PriradZeZasobniku(const TPlanZasobniku& plan, const std::vector<TBitZasobniku>& zasobnik);
    // "Zapsat vyvrtanou práci": the job's hits into the bits' counts, once per job, one undo step.
    void Zapsatvyvrtanouprci1Click();
    // Selects exactly the holes of the drills that the assignment leaves without a bit.
    void VyberOtvoryBezVrtaku(const TPrirazeni& p);

    // Redraws the rubber band during a drag (edit/).
    void PosunRamecku(int X, int Y);
    // Menu check marks and toolbar toggles of the zoom and zero-point tools from RezimMysi.
    void SynchronizujNastroje();

    // --- sorting by drill (analysis/) ---------------------------------------------------------------
    void SetriditOtvoryClick();
    // --- hole edits and transforms (edit/) ---------------------------------------------------------
    // Removes hole Index by moving the holes behind it down; ObnovitMrizku rewrites the grid rows
    // that moved. The grid is left with one row per remaining hole below its heading.
    void OdstranOtvor(std::int32_t Index, bool ObnovitMrizku);
    void Smazatotvor1Click();
    void Smazatvbr1Click();
    void Posunoutnulovboddovybranhootvoru1Click();
    void PehoditsouadniceXaY1Click();
    void Vodorovn1Click();
    void Svisle1Click();
    // The data changes of those commands, after their guards and questions: each changes the table,
    // the grid, the extents and the modified mark and redraws.
    void SmazOtvor(std::int32_t r);
    // Deletes the selected holes in one pass; Postupne removes them one at a time instead, as the
    // reference for tests and benchmarks.
    void SmazVybraneOtvory(bool Postupne = false);
    void PosunNulovyBodDoOtvoru(std::int32_t r);
    void PrehodSouradniceXaY();
    void Prevrat(bool OsaY);
    // --- panels, fitting to measured holes, pin holes (edit/Panelizace.cpp) -------------------------
    void Panel1Click();
    void Licovani1Click();
    void Koliky1Click();
    // The data changes of those commands, each one undo step; a non-empty result is the Czech
    // message why nothing changed.
    QString VytvorPanel(const TParametryPanelu& p);
    // Empty, or the refusal when a hole would leave the range of coordinates (nothing changed).
    QString Licuj(const TTransformace& t);
    // Pins of p.Vrtak; a positive prumerMm goes into the diameters dialog's row of that drill.
    QString PridejKoliky(const TParametryKoliku& p, double prumerMm);
    // After a command rewrote the table: grid, drill list entries from drillsBefore on, extents,
    // count, modified mark, view.
    void PoZmeneTabulky(int vrtakuPred);
    // The holes moved onto the copper's pads by the alignment's transform, as one undoable step;
    // a Czech refusal, nothing changed, when a hole would leave the range of coordinates.
    QString ZarovnejNaMed(const TZarovnani& z);
    // "Data > Kontrola proti mědi…" (analysis/Dirkomat_KontrolaMedi.cpp)
    void KontrolaMedi1Click();

    // --- measuring tool and units (edit/Mereni.cpp) -------------------------------------------------
    void ZmeritClick();
    void JednotkyClick(bool palce);
    // The measured line over the drawing, while there is one.
    void KresliMereni();
    // The read-out of a measurement between two board points (stored coordinates).
    QString TextMereni(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const;
    // Shows or takes away the measured line; while it is shown, its read-out has the whole status
    // bar (it is too long to stand beside the other panels in the window's default width).
    void UkazMereni(bool ukaz);
    bool Palce = false; // read-outs in inches instead of millimetres
    // The pointer read-out of status panel 1 for a board position (X, Y with the file's sign), in
    // the read-out unit with its label; the position last shown, so that a change of unit shows it
    // again at once.
    QString TextUkazatele(std::int32_t x, std::int32_t y) const;
    std::int32_t UkazatelX = 0, UkazatelY = 0;
    bool UkazatelZnam = false;
    bool MereniTazeni = false, MereniCara = false;
    std::int32_t MereniX1 = 0, MereniY1 = 0, MereniX2 = 0, MereniY2 = 0; // stored coordinates

    // --- overlap check and travel ordering (analysis/) ----------------------------------------------
    void Kontorlapekryvuvrtk1Click();
    void Nejkradpojezd1Click();
    // Grid rows 1..n from the table, after a command put the holes in a new order.
    void PrepisMrizku(int n);
    void Zkrtitpojezd1Click();
    // --- machine profile and job time (analysis/) ----------------------------------------------------
    void Parametryvrtaky1Click();
    // --- G-code: its profile (analysis/Dirkomat_ParametryGkodu.cpp) and export (app/ExportGkodu.cpp) --
    void ParametryGkodu1Click();
    void ExportovatGkod1Click();
    // The estimated job time of the loaded table in its status panel; empty without holes. Run at
    // the end of every load, closing, data-changing command, undo and redo, and profile change.
    void ObnovCasPrace();
    // --- undo and redo (edit/) ----------------------------------------------------------------------
    void Zpet1Click();
    void Znovu1Click();
    // The windows' part of the history's pictures: the drill checklist, the diameters dialog's rows,
    // the grid's row count and the hole count panel; putting them back also redraws.
    void SejmiOkna(TStavDat& s) const;
    void ObnovOkna(const TStavDat& s);
    // Captions and enabled state of the two commands from the history.
    void ObnovPrikazyHistorie();
    void PripojHistorii();

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    bool UlozDoSouboru(const QString& path);
    // The diameters dialog's rows as a ".dri" file writes them.
    std::vector<TRadekPrumeru> RadkyPrumeru();
    // Konec has asked already: the close that follows asks nothing more.
    bool m_zavritBezDotazu = false;
    std::optional<std::vector<TExcellonNastroj>> m_prumeryImportu;
    void VytvorMenu();
    void VytvorNastrojovouListu();
    void VytvorMenuUpravy(QMenuBar* bar);
};

extern TDirkomatForm* DirkomatForm;
