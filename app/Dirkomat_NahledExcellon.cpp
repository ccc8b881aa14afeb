/*
 * Lets the user settle the coordinate format of an Excellon file by choosing a candidate reading
 * or setting units, zeros and digits by hand. A row of the list goes through VyberKandidata, which
 * takes the candidate's stored data and sets the controls to match. A change of a control goes
 * through PodleOvladacu, which reads the text again and looks for the matching row. Both leave
 * their outcome in m_data and m_platny and end in Ukaz, which redraws the preview and enables OK.
 * The guard m_nastavuji and a signal blocker keep the two paths from triggering each other.
 */
#include "Dirkomat_NahledExcellon.h"

#include "Zaklad.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

// Four whole and two decimal digits in millimetres with UvodniNuly set read "4:2 mm, LZ".
QString PopisFormatu(const TExcellonFormat& f) {
    return QStringLiteral("%1:%2 %3, %4")
        .arg(f.Cele)
        .arg(f.Desetinne)
        .arg(f.Palce ? QStringLiteral("palce") : QStringLiteral("mm"),
             f.UvodniNuly ? QStringLiteral("LZ") : QStringLiteral("TZ"));
}

namespace {
QString Rozmer(double mm) {
    return QString::number(mm, 'f', 2);
}
} // namespace

TNahledExcellonForm::TNahledExcellonForm(const QString& soubor, std::string obsah,
                                         const TRozhodnutiFormatu& rozhodnuti)
    : m_obsah(std::move(obsah)), m_precteno(rozhodnuti.Data) {
    const TExcellonData& precteno = m_precteno;
    setWindowFlags(Qt::Dialog);
    SetCaption(QStringLiteral("Formát souboru Excellon"));
    auto* nadpis = new TLabel(QStringLiteral("Soubor %1 neuvádí úplný formát souřadnic. Možná čtení, "
                                             "nejvěrohodnější nahoře:")
                                  .arg(soubor));
    nadpis->setWordWrap(true);
    Place(nadpis, 8, 6, 584, 30);
    Seznam = new QListWidget;
    Seznam->setAccessibleName(QStringLiteral("Možná čtení"));
    // A line longer than the list scrolls sideways rather than losing its end.
    Seznam->setTextElideMode(Qt::ElideNone);
    Seznam->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Seznam->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    Place(Seznam, 8, 40, 300, 170);

    // Each label is its box's buddy: the marked letter with Alt moves the focus to the box, and
    // assistive technologies announce the box by the label's words rather than by its value.
    auto popisek = [this](const QString& text, const QString& jmeno, QComboBox* box, int top) {
        auto* l = new TLabel(text);
        l->setBuddy(box);
        box->setAccessibleName(jmeno);
        Place(l, 8, top, 90, 22);
        Place(box, 100, top, 208, 22);
    };
    Jednotky = new QComboBox;
    Jednotky->setObjectName(QStringLiteral("Jednotky"));
    Jednotky->addItems({QStringLiteral("palce"), QStringLiteral("milimetry")});
    popisek(QStringLiteral("&Jednotky:"), QStringLiteral("Jednotky"), Jednotky, 218);
    Nuly = new QComboBox;
    Nuly->setObjectName(QStringLiteral("Nuly"));
    Nuly->addItems({QStringLiteral("zapsané koncové (TZ)"), QStringLiteral("zapsané úvodní (LZ)")});
    popisek(QStringLiteral("&Nuly:"), QStringLiteral("Nuly"), Nuly, 246);
    Cislice = new QComboBox;
    Cislice->setObjectName(QStringLiteral("Cislice"));
    // The item data packs both digits into one number, 2:4 as 24; PodleOvladacu takes them apart
    // by division by 10, so each must stay a single decimal digit.
    for (int c = 1; c <= 6; ++c)
        for (int d = 1; d <= 6; ++d)
            Cislice->addItem(QStringLiteral("%1:%2").arg(c).arg(d), c * 10 + d);
    popisek(QStringLiteral("Čí&slice:"), QStringLiteral("Číslice"), Cislice, 274);
    // Only what the file leaves unstated can be changed; zeros and digits also need BezTecky.
    Jednotky->setEnabled(!precteno.JednotkyUvedeny);
    Nuly->setEnabled(!precteno.NulyUvedeny && precteno.BezTecky);
    Cislice->setEnabled(!precteno.CisliceUvedeny && precteno.BezTecky);

    Kresba = new TLabel(QString());
    Kresba->setAccessibleName(QStringLiteral("Náhled otvorů"));
    Kresba->setFrameShape(QFrame::Box);
    Kresba->setAlignment(Qt::AlignCenter);
    Place(Kresba, 320, 40, 272, 200);
    Popis = new TLabel(QString());
    Popis->setWordWrap(true);
    Place(Popis, 320, 246, 272, 50);

    OK = new TBitBtn(QStringLiteral("OK"), this, mrOk);
    OK->setDefault(true);
    OK->setAutoDefault(true);
    Place(OK, 436, 306, 75, 25);
    Storno = new TBitBtn(QStringLiteral("Storno"), this, mrCancel);
    Storno->setAutoDefault(false);
    Place(Storno, 517, 306, 75, 25);
    SetClientSize(600, 340);

    // Candidates already found are reused. Otherwise they are sought in m_obsah, as the parameter
    // obsah has been moved from.
    m_kandidati = rozhodnuti.Kandidati.empty() ? KandidatiFormatu(m_obsah, m_precteno) : rozhodnuti.Kandidati;
    for (const TExcellonKandidat& k : m_kandidati) {
        const QString text = QStringLiteral("%1 – %2 × %3 mm, %4 otvorů, věrohodnost %5")
                                 .arg(PopisFormatu(k.Format), Rozmer(k.SirkaMm), Rozmer(k.VyskaMm))
                                 .arg(k.Data.X.size())
                                 .arg(k.Skore, 0, 'f', 2);
        Seznam->addItem(text);
        Seznam->item(Seznam->count() - 1)->setToolTip(text);
    }
    // Connected before the first row is selected, because that selection is what fills the
    // controls and the preview.
    QObject::connect(Seznam, &QListWidget::currentRowChanged, [this](int i) { VyberKandidata(i); });
    for (QComboBox* c : {Jednotky, Nuly, Cislice})
        QObject::connect(c, &QComboBox::currentIndexChanged, [this](int) { PodleOvladacu(); });
    Seznam->setCurrentRow(0);
    // With no candidates no row change comes, so the file is read with the boxes' first entries:
    // inches, TZ and 1:1.
    if (m_kandidati.empty()) PodleOvladacu();
    OnShow = [this] {
        // Without a window manager nobody else gives the window the keyboard.
        activateWindow();
        // With the focus in the list, the arrow keys step through the candidates at once.
        Seznam->setFocus();
    };
}

// Enter confirms from here, with Shift or on the keypad too; with Ctrl or Alt it goes on to TForm.
// While OK is disabled the key is still consumed, so an unreadable format cannot be confirmed by
// it.
void TNahledExcellonForm::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        !(e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))) {
        e->accept();
        if (OK->isEnabled()) OK->click();
        return;
    }
    TForm::keyPressEvent(e);
}

void TNahledExcellonForm::NastavOvladace(const TExcellonFormat& f) {
    // Each index change below signals PodleOvladacu, which would read the file with a half-set
    // format; the flag makes it return at once.
    m_nastavuji = true;
    Jednotky->setCurrentIndex(f.Palce ? 0 : 1);
    Nuly->setCurrentIndex(f.UvodniNuly ? 1 : 0);
    const int i = Cislice->findData(f.Cele * 10 + f.Desetinne);
    // A format outside 1:1 to 6:6, such as 3:0, has no entry, and the box stays as it was.
    if (i >= 0) Cislice->setCurrentIndex(i);
    m_nastavuji = false;
}

void TNahledExcellonForm::VyberKandidata(int i) {
    // Row -1 arrives when the list has no current row; the present reading then stays.
    if (i < 0 || i >= int(m_kandidati.size())) return;
    const TExcellonKandidat& k = m_kandidati[std::size_t(i)];
    NastavOvladace(k.Format);
    m_data = k.Data;
    m_platny = true;
    Ukaz();
}

// The controls say the format: the file is read again with it, and the list shows which
// candidate that is, if any.
void TNahledExcellonForm::PodleOvladacu() {
    if (m_nastavuji) return;
    const int cislice = Cislice->currentData().toInt();
    const TExcellonFormat f{Jednotky->currentIndex() == 0, Nuly->currentIndex() == 1, cislice / 10,
                            cislice % 10};
    try {
        // When the reading throws, m_data keeps its former content, so m_platny must be consulted
        // before using it.
        m_data = NactiExcellon(m_obsah, true, &f);
        m_platny = true;
    } catch (const EConvertError& e) {
        m_platny = false;
        // The error text stays visible because Ukaz returns before writing its own description.
        Popis->setText(e.Message);
    }
    int radek = -1;
    // Rows are matched by the coordinates read, not by format, so a different format giving the
    // same holes still selects a row; of several matches the last wins. After a failed reading the
    // loop does not run and the selection is cleared.
    for (std::size_t i = 0; i < m_kandidati.size() && m_platny; ++i)
        if (m_kandidati[i].Data.X == m_data.X && m_kandidati[i].Data.Y == m_data.Y) radek = int(i);
    {
        // Without the blocker, selecting the row would call VyberKandidata and replace the format
        // just set by the candidate's own.
        const QSignalBlocker b(Seznam);
        Seznam->setCurrentRow(radek);
    }
    Ukaz();
}

void TNahledExcellonForm::Ukaz() {
    OK->setEnabled(m_platny);
    if (!m_platny) {
        Kresba->setPixmap(QPixmap());
        return;
    }
    double sirka = 0, vyska = 0;
    // Returns the score and fills in the board's width and height.
    const double skore = VerohodnostDesky(m_data, &sirka, &vyska);
    Popis->setText(QStringLiteral("Deska %1 × %2 mm, %3 otvorů, věrohodnost %4")
                       .arg(Rozmer(sirka), Rozmer(vyska))
                       .arg(m_data.X.size())
                       .arg(skore, 0, 'f', 2));
    // The holes as dots, the board fitted into the frame with Y up as the file has it.
    const QSize velikost = Kresba->size() - QSize(8, 8);
    QPixmap pm(velikost);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const auto [minX, maxX] = std::minmax_element(m_data.X.begin(), m_data.X.end());
    const auto [minY, maxY] = std::minmax_element(m_data.Y.begin(), m_data.Y.end());
    // At least 1, so that a single hole or holes in one straight row do not divide by zero below.
    const double sx = std::max(1.0, double(*maxX) - *minX), sy = std::max(1.0, double(*maxY) - *minY);
    // One scale for both axes keeps the board's proportions, and the 10 leaves a margin of 5 on
    // each side. In a field of 254 × 182, spans of 10000 and 8000 give 0.0254 and 0.02275, and the
    // smaller is used.
    const double m = std::min((velikost.width() - 10) / sx, (velikost.height() - 10) / sy);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 90, 160));
    for (std::size_t i = 0; i < m_data.X.size(); ++i)
        p.drawEllipse(QPointF(5 + (m_data.X[i] - double(*minX)) * m, 5 + (m_data.Y[i] - double(*minY)) * m),
                      1.6, 1.6);
    // The painter must let go of the pixmap before the label takes it over.
    p.end();
    Kresba->setPixmap(pm);
}
