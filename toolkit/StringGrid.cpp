/*
 * Stores cell texts by column and puts them on screen through a table model and a delegate. Writes
 * change the column vectors and schedule one Sync, which publishes the new shape to the view,
 * reapplies the column widths and restores the current row; until then the view works with the
 * last published shape. Grid rows count the fixed rows and model rows do not, so code that crosses
 * the border adds or subtracts m_fixedRows. User moves come back through the selection model's
 * signals, keystrokes through EditedText. m_row is the authority on the current row, and
 * m_settingCurrent marks selection changes made by the grid itself.
 */
#include "StringGrid.h"

#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>

#include <charconv>

// Shows the grid to Qt with row counts frozen at the last Publish. The grid's vectors may grow or
// shrink in between without the view seeing a shape it was not told about.
class TStringGridModel : public QAbstractTableModel {
public:
    explicit TStringGridModel(TStringGrid* g) : QAbstractTableModel(g), m_grid(g) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : m_publishedRows;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : m_publishedCols;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // Model row 0 is the first row below the fixed ones: with one fixed row, index row 3 reads
        // grid row 4. If the grid has shrunk since the last Publish, Cell answers a row past the
        // end with an empty text.
        const int col = index.column(), row = index.row() + m_grid->m_fixedRows;
        if (role == Qt::AccessibleTextRole && m_grid->OnShownText) return m_grid->OnShownText(col, row);
        if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::AccessibleTextRole)
            return m_grid->Cell(col, row);
        if (role == Qt::BackgroundRole && col < m_grid->m_fixedCols) return m_grid->palette().button();
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)) {
            // The heading is grid row 0, which has no model index of its own, so its text is
            // reachable here and not through data().
            if (m_grid->m_fixedRows > 0) return m_grid->Cell(section, 0);
            return {};
        }
        if (o == Qt::Vertical && role == Qt::DisplayRole) return section + m_grid->m_fixedRows;
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (m_grid->m_editing && index.column() >= m_grid->m_fixedCols) f |= Qt::ItemIsEditable;
        return f;
    }
    // The delegate does not come here, as its setModelData does nothing. Another writer, such as
    // code calling the model directly, takes the same path as a keystroke and so raises
    // OnSetEditText too.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole) return false;
        m_grid->EditedText(index.column(), index.row() + m_grid->m_fixedRows, value.toString());
        return true;
    }
    // Publishes the grid's shape; a change of shape resets the view, a change of texts repaints it.
    void Publish() {
        // Five rows with one fixed give 4 model rows. Fixed rows standing alone give 0, and then
        // there is no valid range for dataChanged below.
        const int rows = std::max(0, m_grid->m_rowCount - m_grid->m_fixedRows);
        const int cols = m_grid->ColCount();
        if (rows != m_publishedRows || cols != m_publishedCols) {
            // The published counts may change only between these two calls. The reset also drops
            // the view's current index, which is why Sync calls ShowCurrent after Publish.
            beginResetModel();
            m_publishedRows = rows;
            m_publishedCols = cols;
            endResetModel();
        } else if (rows > 0 && cols > 0) {
            emit dataChanged(index(0, 0), index(rows - 1, cols - 1));
        }
        // Heading texts lie outside the range of dataChanged, so they need their own signal, even
        // when the shape stayed the same.
        emit headerDataChanged(Qt::Horizontal, 0, std::max(0, cols - 1));
    }

private:
    TStringGrid* m_grid;
    int m_publishedRows = 0;
    int m_publishedCols = 0;
};

namespace {
// Draws cells in two layers, the default drawing first and the owner's on top, and opens line
// editors that write straight into the grid.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(TStringGrid* g) : QStyledItemDelegate(g), m_grid(g) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        // The focus flag is removed from the copy alone, so the default drawing shows no focus
        // frame while gdFocused below can still be read from the original option.
        opt.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, opt, index);
        if (!m_grid->OnDrawCell) return;
        const int col = index.column(), row = index.row() + m_grid->FixedRows();
        // The flags add up: a selected, focused cell in a fixed column gets 1 + 2 + 4 = 7. For the
        // starting colours, selected wins over fixed.
        TGridDrawState state = 0;
        const bool selected = option.state & QStyle::State_Selected;
        if (selected) state |= gdSelected;
        if (option.state & QStyle::State_HasFocus) state |= gdFocused;
        if (col < m_grid->FixedCols()) state |= gdFixed;
        TCanvas canvas;
        canvas.SetPainter(painter);
        const QPalette& pal = option.palette;
        canvas.Brush.Color = FromQColor(selected            ? pal.color(QPalette::Highlight)
                                        : (state & gdFixed) ? pal.color(QPalette::Button)
                                                            : pal.color(QPalette::Base));
        canvas.Font.Color =
            FromQColor(selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
        // The owner's handler may change the font, the clip or the pen; save and restore keep that
        // from leaking into the next cell, and the clip keeps its drawing inside this one.
        painter->save();
        painter->setFont(option.font);
        painter->setClipRect(option.rect);
        m_grid->OnDrawCell(col, row, option.rect, state, canvas);
        painter->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        // The cell's position is taken when the editor opens and kept in the lambda. textEdited
        // fires for the user's typing but not for setText, so the refresh in setEditorData does
        // not come back as an edit.
        const int col = index.column(), row = index.row() + m_grid->FixedRows();
        // Every keystroke goes to the cell and to the grid's event, as the user types.
        QObject::connect(editor, &QLineEdit::textEdited, m_grid,
                         [g = m_grid, col, row](const QString& t) { g->EditedText(col, row, t); });
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // Every change of the texts refreshes the open editor; rewriting the same text would move
        // the caret to the end under the user's fingers.
        auto* line = static_cast<QLineEdit*>(editor);
        const QString t = m_grid->Cell(index.column(), index.row() + m_grid->FixedRows());
        if (line->text() != t) line->setText(t);
    }
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {
        // The user's text is in the cell already, keystroke by keystroke. An editor left open while
        // the program rewrote its cell still holds the old text: committing it on focus loss would
        // undo the program's write.
    }

private:
    TStringGrid* m_grid;
};
} // namespace

TStringGrid::TStringGrid(QWidget* parent) : QTableView(parent), m_model(new TStringGridModel(this)) {
    // Each column starts with a state for each of the 5 default rows and no texts, which reads as
    // empty.
    m_cols.assign(5, TColumn{std::vector<TCellState>(std::size_t(m_rowCount)), {}});
    m_colWidths.assign(5, m_defaultColWidth);
    // This call creates the selection model, so the connections to selectionModel() must come
    // after it.
    setModel(m_model);
    setItemDelegate(new GridDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Narrow columns keep their width; the header's default minimum would widen them.
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTabKeyNavigation(false);
    SetDefaultRowHeight(m_rowHeight);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                // Moves made by ShowCurrent are skipped here, because SetRow raises OnClick
                // itself. A move to another column of the same row is not a change of row and
                // raises nothing.
                if (m_settingCurrent || !current.isValid()) return;
                const int row = current.row() + m_fixedRows;
                if (row == m_row) return;
                m_row = row;
                // The count tells mousePressEvent that this press has already raised OnClick.
                ++m_rowChanges;
                Application->Dispatch(OnClick);
            });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection&, const QItemSelection&) { KeepCurrentSelected(); });
    Sync();
}

TStringGrid::~TStringGrid() = default;

void TStringGrid::ScheduleSync() {
    if (m_syncScheduled) return;
    m_syncScheduled = true;
    // The zero timer fires once control is back in the event loop, so a loader's thousands of
    // writes end in one Sync. If a direct Sync came first, the flag is already down and the timer
    // does nothing. With the grid as its context, the timer cannot fire after the grid is gone.
    QTimer::singleShot(0, this, [this] {
        if (m_syncScheduled) Sync();
    });
}

void TStringGrid::Sync() {
    // Lowered first, so that a write made while publishing schedules a new Sync instead of being
    // lost.
    m_syncScheduled = false;
    m_model->Publish();
    // Widths are applied after Publish, when the view knows the new columns; m_colWidths holds
    // them across resets.
    for (int c = 0; c < ColCount(); ++c)
        setColumnWidth(c, m_colWidths[std::size_t(c)]);
    ShowCurrent();
}

void TStringGrid::ShowCurrent() {
    // The current cell goes to the first column that is not fixed, or to the last one when all are
    // fixed: 3 columns with 1 fixed give column 1, a single column gives 0. With no row below the
    // fixed ones the index is invalid and nothing is selected.
    const QModelIndex idx =
        m_model->index(m_row - m_fixedRows, std::min(m_fixedCols, std::max(0, ColCount() - 1)));
    if (!idx.isValid()) return;
    m_settingCurrent = true;
    // When the row is already current, the index is left alone, so a Sync does not move the user
    // away from the column they are in.
    if (selectionModel()->currentIndex().row() != idx.row())
        selectionModel()->setCurrentIndex(idx,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_settingCurrent = false;
}

QItemSelectionModel::SelectionFlags TStringGrid::selectionCommand(const QModelIndex& index,
                                                                  const QEvent* event) const {
    const QItemSelectionModel::SelectionFlags flags = QTableView::selectionCommand(index, event);
    if (selectionBehavior() != QAbstractItemView::SelectRows) return flags;
    // Nothing below the last row to select, and no deselecting: the current row stays highlighted.
    if (!index.isValid() || (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)))
        return QItemSelectionModel::NoUpdate;
    return flags;
}

void TStringGrid::KeepCurrentSelected() {
    // Whatever took the highlight away (a key, an accessibility tool), the current row gets it back.
    if (m_settingCurrent || selectionBehavior() != QAbstractItemView::SelectRows) return;
    const QModelIndex idx = m_model->index(m_row - m_fixedRows, 0);
    if (!idx.isValid() || selectionModel()->isRowSelected(idx.row(), QModelIndex())) return;
    // select() emits selectionChanged, which leads back here; the flag stops that second round.
    m_settingCurrent = true;
    selectionModel()->select(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_settingCurrent = false;
}

void TStringGrid::mousePressEvent(QMouseEvent* e) {
    // Taken before the base class handles the press, since that may move the current row and raise
    // OnClick. A count is compared and not m_row: if the handler moves the row back, m_row looks
    // untouched but the count has grown, and OnClick is not raised twice.
    const int changes = m_rowChanges;
    QTableView::mousePressEvent(e);
    if (m_clickOnEveryPress && changes == m_rowChanges && e->button() == Qt::LeftButton &&
        indexAt(e->position().toPoint()).isValid() && OnClick)
        Application->Dispatch(OnClick);
}

void TStringGrid::SetRowSource(int first, std::function<std::string(int col, int row)> source) {
    m_source = std::move(source);
    // INT_MAX means no source, so the min() with the row count then covers all rows. This keeps a
    // rule for every column: cells holds min(m_rowCount, m_sourceFirst) entries and texts never
    // more than that. With 1000001 rows and a source from row 1, one entry per column remains.
    m_sourceFirst = m_source ? std::max(first, 0) : INT_MAX;
    const auto stored = std::size_t(std::min(m_rowCount, m_sourceFirst));
    for (auto& col : m_cols) {
        col.cells.resize(stored);
        if (col.texts.size() > stored) col.texts.resize(stored);
    }
    if (!m_syncScheduled) ScheduleSync();
}

void TStringGrid::SetColCount(int n) {
    n = std::max(1, n);
    // New columns must get the same number of cell states as the others, because reads and writes
    // index them after checking the row alone.
    m_cols.resize(std::size_t(n),
                  TColumn{std::vector<TCellState>(std::size_t(std::min(m_rowCount, m_sourceFirst))), {}});
    m_colWidths.resize(std::size_t(n), m_defaultColWidth);
    ScheduleSync();
}

void TStringGrid::SetRowCount(int n) {
    // Leaves at least one row below the fixed ones: with one fixed row, a request for 0 gives 2
    // rows, where SetRowCountExact gives 1.
    ResizeRows(std::max(m_fixedRows + 1, n));
}

void TStringGrid::SetRowCountExact(int n) {
    ResizeRows(std::max({m_fixedRows, n, 1}));
}

void TStringGrid::ResizeRows(int n) {
    if (n == m_rowCount) return;
    // Loaders grow the grid one row at a time: that case appends without resize's general path.
    // The texts are not grown: rows past their end are empty. Rows of a source keep nothing.
    const auto stored = std::size_t(std::min(n, m_sourceFirst));
    for (auto& col : m_cols) {
        if (col.cells.size() + 1 == stored) {
            col.cells.emplace_back();
        } else if (col.cells.size() != stored) {
            col.cells.resize(stored);
            // Texts past the new end are cut, or they would show up again when the grid grows
            // back.
            if (col.texts.size() > stored) col.texts.resize(stored);
        }
    }
    m_rowCount = n;
    // Shrinking from 10 rows to 4 with row 9 current gives row 3. With only the fixed rows left,
    // m_row stays just below them, on a row that does not exist yet.
    if (m_row >= n) m_row = std::max(n - 1, m_fixedRows);
    if (!m_syncScheduled) ScheduleSync();
}

void TStringGrid::SetFixedRows(int n) {
    m_fixedRows = std::max(0, n);
    if (m_row < m_fixedRows) m_row = m_fixedRows;
    horizontalHeader()->setVisible(m_fixedRows > 0);
    ScheduleSync();
}

void TStringGrid::SetFixedCols(int n) {
    m_fixedCols = std::max(0, n);
    ScheduleSync();
}

void TStringGrid::SetColWidth(int col, int width) {
    if (col < 0 || col >= ColCount()) return;
    m_colWidths[std::size_t(col)] = width;
    setColumnWidth(col, width);
}

int TStringGrid::ColWidth(int col) const {
    // A column out of range throws std::out_of_range here, while SetColWidth ignores it.
    return m_colWidths.at(std::size_t(col));
}

void TStringGrid::SetDefaultColWidth(int width) {
    m_defaultColWidth = width;
    // Widths set for single columns are overwritten too; columns added later start with this
    // width.
    std::fill(m_colWidths.begin(), m_colWidths.end(), width);
    for (int c = 0; c < ColCount(); ++c)
        setColumnWidth(c, width);
}

int TStringGrid::SirkaTextu(const QString& text, bool nadpis) const {
    const QFontMetrics fm(nadpis && m_fixedRows > 0 ? horizontalHeader()->font() : font());
    // The item view's text margin on each side, the heading's own margin, and the grid line.
    const int okraj = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int nadpisOkraj = nadpis ? 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) : 0;
    // For example, a text 50 pixels wide with a focus margin of 2 gives okraj 3 and a width of 50
    // + 6 + 2 = 58. As a heading with a header margin of 4 it needs 8 more, 66.
    return fm.horizontalAdvance(text) + 2 * okraj + nadpisOkraj + 2;
}

void TStringGrid::PrizpusobSloupec(int col, int minimum, const QString& dalsi) {
    if (col < 0 || col >= ColCount()) return;
    int w = std::max(minimum, dalsi.isEmpty() ? 0 : SirkaTextu(dalsi));
    // Stops before the source's rows, so a long list is not fetched just to be measured; `dalsi`
    // stands in for them. The old width plays no part, so the column can also become narrower.
    const int konec = std::min(m_rowCount, m_sourceFirst);
    for (int r = 0; r < konec; ++r) {
        const QString t = Cell(col, r);
        if (!t.isEmpty()) w = std::max(w, SirkaTextu(t, r < m_fixedRows));
    }
    SetColWidth(col, w);
}

void TStringGrid::SetDefaultRowHeight(int height) {
    m_rowHeight = height;
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(height);
    horizontalHeader()->setFixedHeight(height + 2);
}

QString TStringGrid::Cell(int col, int row) const {
    return QString::fromStdString(CellUtf8(col, row));
}

// The cell's text storage, with a pending number written out first.
std::string& TStringGrid::TextOf(const TColumn& column, int row) const {
    const auto r = std::size_t(row);
    if (column.texts.size() <= r) column.texts.resize(r + 1);
    std::string& text = column.texts[r];
    TCellState& cell = column.cells[r];
    if (cell.pendingNumber) {
        // The longest 64-bit value, the smallest negative one, takes 20 characters, so the buffer
        // always suffices. to_chars writes no terminator; res.ptr marks the end.
        char buf[24];
        const auto res = std::to_chars(buf, buf + sizeof buf, cell.number);
        text.assign(buf, res.ptr);
        cell.pendingNumber = false;
    }
    return text;
}

const std::string& TStringGrid::CellUtf8(int col, int row) const {
    static const std::string empty;
    if (col < 0 || col >= ColCount() || row < 0 || row >= m_rowCount) return empty;
    if (row >= m_sourceFirst) {
        // Kept in a member because the function returns a reference; the next read of a source row
        // overwrites it.
        m_sourceText = m_source(col, row);
        return m_sourceText;
    }
    const TColumn& column = m_cols[std::size_t(col)];
    // A row past the stored texts without a pending number is empty: no need to grow the texts.
    if (std::size_t(row) >= column.texts.size() && !column.cells[std::size_t(row)].pendingNumber)
        return empty;
    return TextOf(column, row);
}

void TStringGrid::SetCellUtf8(int col, int row, std::string text) {
    if (col < 0 || col >= ColCount() || row < 0 || row >= m_rowCount || row >= m_sourceFirst) return;
    TColumn& column = m_cols[std::size_t(col)];
    const auto r = std::size_t(row);
    if (column.texts.size() <= r) column.texts.resize(r + 1);
    column.texts[r] = std::move(text);
    // A number still pending from an earlier write would otherwise replace this text on the next
    // read.
    column.cells[r].pendingNumber = false;
    if (!m_syncScheduled) ScheduleSync();
}

void TStringGrid::SetCell(int col, int row, const QString& text) {
    SetCellUtf8(col, row, text.toStdString());
}

void TStringGrid::SetRow(int row) {
    if (row < m_fixedRows || row >= m_rowCount || row == m_row) return;
    m_row = row;
    // Rows just added may not be published yet, and then the model has no index for the new row.
    // The pending Sync must run before the cursor can be moved and scrolled to.
    if (m_syncScheduled) Sync();
    ShowCurrent();
    const QModelIndex idx = m_model->index(m_row - m_fixedRows, 0);
    if (idx.isValid()) scrollTo(idx);
    // Called directly and not through Dispatch, so an exception from the handler reaches the
    // caller of SetRow.
    if (OnClick) OnClick();
}

void TStringGrid::SetRowSelect(bool on) {
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void TStringGrid::SetEditing(bool on, bool alwaysShowEditor) {
    // Both settings are needed: the model's flags() reads m_editing to make cells editable, and
    // the triggers decide which user action opens the editor.
    m_editing = on;
    setEditTriggers(!on ? QAbstractItemView::NoEditTriggers
                    : alwaysShowEditor
                        ? QAbstractItemView::AllEditTriggers
                        : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
}

void TStringGrid::EditedText(int col, int row, const QString& text) {
    // The text is stored before the event, so a handler that reads the cell finds what was just
    // typed.
    SetCell(col, row, text);
    if (OnSetEditText) Application->Dispatch([&] { OnSetEditText(col, row, text); });
}
