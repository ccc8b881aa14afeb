#include "CheckListBox.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {
constexpr int kObjectRole = Qt::UserRole + 1;

// Draws the item's background and check box as the list does, then lets OnDrawItem draw the text
// part right of the check box.
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    explicit OwnerDrawDelegate(TCheckListBox* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (!m_list->OnDrawItem) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& pal = option.palette;
        QRect textRect = option.rect;
        painter->save();
        painter->fillRect(option.rect, pal.color(QPalette::Base));
        const int box = std::min(option.rect.height(), 13);
        QStyleOptionButton check;
        check.rect =
            QRect(option.rect.left() + 1, option.rect.top() + (option.rect.height() - box) / 2, box, box);
        check.state =
            QStyle::State_Enabled |
            (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, painter, m_list);
        textRect.setLeft(option.rect.left() + box + 3);
        TCanvas canvas;
        canvas.SetPainter(painter);
        canvas.Brush.Color =
            FromQColor(selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
        canvas.Font.Color =
            FromQColor(selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
        canvas.Font.Bold = m_list->font().bold();
        painter->setFont(m_list->font());
        painter->setClipRect(textRect);
        m_list->OnDrawItem(index.row(), textRect, selected, canvas);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(m_list->ItemHeight());
        return s;
    }

private:
    TCheckListBox* m_list;
};
} // namespace

TCheckListBox::TCheckListBox(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new OwnerDrawDelegate(this));
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem*) {
        if (m_settingCheck) return;
        Application->Dispatch(OnClickCheck);
    });
}

int TCheckListBox::Add(const QString& text, TColor object) {
    auto* item = new QListWidgetItem(text);
    item->setData(kObjectRole, QVariant::fromValue<uint>(object));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setSizeHint(QSize(0, m_itemHeight));
    m_settingCheck = true;
    item->setCheckState(Qt::Unchecked);
    addItem(item);
    m_settingCheck = false;
    return count() - 1;
}

void TCheckListBox::Clear() {
    m_settingCheck = true;
    clear();
    m_settingCheck = false;
}

void TCheckListBox::Delete(int index) {
    const bool highlighted = index == ItemIndex();
    m_settingCheck = true;
    delete takeItem(index);
    m_settingCheck = false;
    // The list would pass the highlight on to the next item, which the next command would then
    // take for the user's choice.
    if (highlighted) SetItemIndex(-1);
}

QString TCheckListBox::Text(int index) const {
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

TColor TCheckListBox::Object(int index) const {
    const QListWidgetItem* it = item(index);
    return it ? TColor(it->data(kObjectRole).toUInt()) : 0;
}

void TCheckListBox::SetObject(int index, TColor object) {
    if (QListWidgetItem* it = item(index)) {
        m_settingCheck = true;
        it->setData(kObjectRole, QVariant::fromValue<uint>(object));
        m_settingCheck = false;
    }
}

bool TCheckListBox::Checked(int index) const {
    const QListWidgetItem* it = item(index);
    return it && it->checkState() == Qt::Checked;
}

void TCheckListBox::SetChecked(int index, bool checked) {
    if (QListWidgetItem* it = item(index)) {
        m_settingCheck = true;
        it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        m_settingCheck = false;
    }
}

int TCheckListBox::IndexOf(const QString& text) const {
    for (int i = 0; i < count(); ++i)
        if (item(i)->text() == text) return i;
    return -1;
}

void TCheckListBox::SetItemHeight(int h) {
    m_itemHeight = h;
    for (int i = 0; i < count(); ++i)
        item(i)->setSizeHint(QSize(0, h));
}

void TCheckListBox::ToggleCheck(int index) {
    if (index < 0 || index >= count()) return;
    SetChecked(index, !Checked(index));
    if (OnClickCheck) OnClickCheck();
}

int TCheckListBox::ItemIndex() const {
    const QList<QListWidgetItem*> sel = selectedItems();
    return sel.isEmpty() ? -1 : row(sel.first());
}

void TCheckListBox::SetItemIndex(int index) {
    if (index >= 0 && index < count()) {
        setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    } else {
        clearSelection();
        setCurrentRow(-1);
    }
}

void TCheckListBox::ContextPopup(const QPoint& pos) {
    if (!PopupMenu) return;
    const QListWidgetItem* it = itemAt(pos);
    SetItemIndex(it ? row(it) : -1);
    PopupMenu->popup(viewport()->mapToGlobal(pos));
}

void TCheckListBox::contextMenuEvent(QContextMenuEvent* e) {
    if (!PopupMenu) {
        QListWidget::contextMenuEvent(e);
        return;
    }
    // From the keyboard the menu belongs to the highlighted item, where it pops up.
    QPoint pos = viewport()->mapFromGlobal(e->globalPos());
    if (e->reason() == QContextMenuEvent::Keyboard) {
        const int i = ItemIndex();
        if (i >= 0) pos = visualItemRect(item(i)).center();
    }
    ContextPopup(pos);
    e->accept();
}
