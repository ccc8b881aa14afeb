#include "ListBox.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace {
constexpr int kObjectRole = Qt::UserRole + 1;

// The list's background under the item, then OnDrawItem with the brush and font colours of the
// item's state (the selection highlight included).
class ListBoxDelegate : public QStyledItemDelegate {
public:
    explicit ListBoxDelegate(TListBox* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (!m_list->OnDrawItem) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& pal = option.palette;
        painter->save();
        painter->fillRect(option.rect, pal.color(QPalette::Base));
        TCanvas canvas;
        canvas.SetPainter(painter);
        canvas.Brush.Color =
            FromQColor(selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
        canvas.Font.Color =
            FromQColor(selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
        canvas.Font.Bold = m_list->font().bold();
        painter->setFont(m_list->font());
        painter->setClipRect(option.rect);
        m_list->OnDrawItem(index.row(), option.rect, selected, canvas);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(m_list->ItemHeight());
        return s;
    }

private:
    TListBox* m_list;
};
} // namespace

TListBox::TListBox(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new ListBoxDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_setting || ItemIndex() < 0) return;
        Application->Dispatch(OnClick);
    });
}

int TListBox::Add(const QString& text, TColor object) {
    auto* item = new QListWidgetItem(text);
    item->setData(kObjectRole, QVariant::fromValue<uint>(object));
    item->setSizeHint(QSize(0, m_itemHeight));
    m_setting = true;
    addItem(item);
    m_setting = false;
    return count() - 1;
}

void TListBox::Clear() {
    m_setting = true;
    clear();
    m_setting = false;
}

QString TListBox::Text(int index) const {
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

TColor TListBox::Object(int index) const {
    const QListWidgetItem* it = item(index);
    return it ? TColor(it->data(kObjectRole).toUInt()) : 0;
}

void TListBox::SetObject(int index, TColor object) {
    if (QListWidgetItem* it = item(index)) it->setData(kObjectRole, QVariant::fromValue<uint>(object));
}

int TListBox::ItemIndex() const {
    const QList<QListWidgetItem*> sel = selectedItems();
    return sel.isEmpty() ? -1 : row(sel.first());
}

void TListBox::SetItemIndex(int index) {
    m_setting = true;
    if (index >= 0 && index < count()) {
        setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    } else {
        clearSelection();
        setCurrentRow(-1);
    }
    m_setting = false;
}

void TListBox::SetItemHeight(int h) {
    m_itemHeight = h;
    for (int i = 0; i < count(); ++i)
        item(i)->setSizeHint(QSize(0, h));
}

void TListBox::Repaint() {
    viewport()->update();
}

void TListBox::ClickItem(int index) {
    if (index < 0 || index >= count()) return;
    SetItemIndex(index);
    if (OnClick) OnClick();
}
