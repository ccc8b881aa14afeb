// A check-list box: items with a text, an object (a colour) and a check mark. The list draws the
// check box; the text part of an item is drawn by OnDrawItem when it is set.
#pragma once

#include "Canvas.h"

#include <QListWidget>
#include <QMenu>

#include <functional>

class TCheckListBox : public QListWidget {
public:
    explicit TCheckListBox(QWidget* parent = nullptr);

    int Count() const { return count(); }
    // Appends an item, unticked; returns its index.
    int Add(const QString& text, TColor object);
    void Clear();
    void Delete(int index);
    QString Text(int index) const;
    TColor Object(int index) const;
    void SetObject(int index, TColor object);
    bool Checked(int index) const;
    void SetChecked(int index, bool checked);
    // The first item with exactly this text, or -1.
    int IndexOf(const QString& text) const;
    void SetItemHeight(int h);
    int ItemHeight() const { return m_itemHeight; }
    // As the user ticks or unticks an item: toggles it and raises OnClickCheck.
    void ToggleCheck(int index);
    // The highlighted (selected) item, -1 when none. Deleting it leaves none highlighted.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // The menu of the right button. The item under the pointer is highlighted first (none when the
    // pointer is below the items), so the menu's commands act on it.
    QMenu* PopupMenu = nullptr;
    // As the user's right click at a point of the list: highlights and pops the menu up.
    void ContextPopup(const QPoint& pos);

    std::function<void()> OnClickCheck;
    std::function<void(int index, const QRect& rect, bool selected, TCanvas& canvas)> OnDrawItem;

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    int m_itemHeight = 13;
    bool m_settingCheck = false;
};
