// A string grid: cell texts by column and row, fixed heading row and column, a current row whose
// every change raises OnClick, owner drawing over the default drawing and in-place editing that
// reports each keystroke. Backed by a table model over vectors of texts; the view follows the
// texts lazily, so filling 30000 rows costs only the texts themselves.
#pragma once

#include "Canvas.h"

#include <QTableView>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TStringGridModel;

enum TGridDrawFlag { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = int;

class TStringGrid : public QTableView {
public:
    explicit TStringGrid(QWidget* parent = nullptr);
    ~TStringGrid() override;

    int ColCount() const { return int(m_cols.size()); }
    int RowCount() const { return m_rowCount; }
    int FixedRows() const { return m_fixedRows; }
    int FixedCols() const { return m_fixedCols; }
    void SetColCount(int n);
    // Rows added are empty; rows removed lose their texts. The current row moves up (without a
    // click event) when it falls off the end.
    void SetRowCount(int n);
    // As SetRowCount, but the fixed rows may stand alone, with no row below them (a table whose last
    // entry was deleted). Row() then still reads the first row below the fixed ones.
    void SetRowCountExact(int n);
    void SetFixedRows(int n);
    void SetFixedCols(int n);
    void SetColWidth(int col, int width);
    int ColWidth(int col) const;
    void SetDefaultColWidth(int width);
    // The column width that shows this text whole, with the cell's margins, in the grid's font
    // (the heading font for a fixed row's text).
    int SirkaTextu(const QString& text, bool nadpis = false) const;
    // Widens column col to its longest text among the rows held as texts (never narrower than
    // minimum), and to `dalsi`, a text of rows from a source.
    void PrizpusobSloupec(int col, int minimum, const QString& dalsi = QString());
    void SetDefaultRowHeight(int height);
    int DefaultRowHeight() const { return m_rowHeight; }

    QString Cell(int col, int row) const;
    // For a row of a source the reference holds until the next read of such a row.
    const std::string& CellUtf8(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    // Fast paths for the loaders: no QString on the way.
    void SetCellUtf8(int col, int row, std::string text);
    // The number is formatted when the text is first read.
    void SetCellNumber(int col, int row, long long value) {
        if (col < 0 || col >= ColCount() || row < 0 || row >= m_rowCount || row >= m_sourceFirst) return;
        m_cols[std::size_t(col)].cells[std::size_t(row)] = {value, true};
        if (!m_syncScheduled) ScheduleSync();
    }

    // SetCellNumber(col, first + i, values[i]) for i in 0..count-1 in one pass: a loader's column.
    template <class T>
    void SetCellNumbers(int col, int first, const T* values, int count) {
        if (col < 0 || col >= ColCount() || count <= 0) return;
        const long long start = std::max(first, 0);
        const long long end = std::min({(long long)first + count, (long long)m_rowCount, (long long)m_sourceFirst});
        TCellState* const cells = m_cols[std::size_t(col)].cells.data();
        for (long long r = start; r < end; ++r)
            cells[r] = {(long long)values[r - first], true};
        if (!m_syncScheduled) ScheduleSync();
    }

    // Rows from `first` on keep no texts: `source` gives them when they are shown or read (an empty
    // text past its data), and writes to them are ignored. For lists too long to hold as texts, such
    // as a million result rows: the row count then costs nothing per row. A null source ends it.
    void SetRowSource(int first, std::function<std::string(int col, int row)> source);

    int Row() const { return m_row; }
    // Moving to another row moves the cursor, scrolls it into view and raises OnClick.
    void SetRow(int row);

    void SetRowSelect(bool on);
    // A mouse press on the current row raises OnClick too, as a click on any row does.
    void SetClickOnEveryPress(bool on) { m_clickOnEveryPress = on; }
    // Columns from FixedCols on can be edited in place; the editor opens as soon as a cell is current.
    void SetEditing(bool on, bool alwaysShowEditor);

    // Brings the view in line with the texts at once (it also happens by itself on the next event).
    void Sync();

    std::function<void()> OnClick;
    std::function<void(int col, int row, const QRect& rect, TGridDrawState state, TCanvas& canvas)>
        OnDrawCell;
    // The text a cell shows when its owner drawing shows something other than the cell's text;
    // assistive technologies read this. Without it they read the cell's text.
    std::function<QString(int col, int row)> OnShownText;
    // The text of the cell being edited, after each change.
    std::function<void(int col, int row, const QString& text)> OnSetEditText;

    // Used by the model and the delegate.
    void EditedText(int col, int row, const QString& text);
    bool Editing() const { return m_editing; }

protected:
    // With whole rows selected the current row always stays highlighted: a click below the last row
    // or a Ctrl+click on the current row does not take the highlight away.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void ScheduleSync();
    void ShowCurrent();
    void ResizeRows(int n);
    void KeepCurrentSelected();

    // A column's cells. A number written by SetCellNumber is kept as a number and turned into its
    // text on the first read: a loader fills tens of thousands of rows of which only a screenful is
    // ever shown. The texts may be shorter than the column: the rows past their end hold an empty
    // text or a number not yet formatted.
    struct TCellState {
        std::int64_t number = 0;
        bool pendingNumber = false; // the text is number's decimal form, not yet written to texts
    };
    struct TColumn {
        mutable std::vector<TCellState> cells; // one per row
        mutable std::vector<std::string> texts;
    };
    std::string& TextOf(const TColumn& column, int row) const;

    std::vector<TColumn> m_cols;
    std::vector<int> m_colWidths;
    int m_rowCount = 5;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_row = 1;
    int m_defaultColWidth = 64;
    int m_rowHeight = 24;
    bool m_editing = false;
    bool m_syncScheduled = false;
    bool m_settingCurrent = false;
    bool m_clickOnEveryPress = false;
    int m_rowChanges = 0;
    int m_sourceFirst = INT_MAX;
    std::function<std::string(int col, int row)> m_source;
    mutable std::string m_sourceText; // the last text the source gave, for CellUtf8's reference
    TStringGridModel* m_model;
    friend class TStringGridModel;
};
