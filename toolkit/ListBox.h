// A list box: items with a text and an object (a colour), one selected at a time. The items are
// drawn by OnDrawItem when it is set.
#pragma once

#include "Canvas.h"
#include "Controls.h"

#include <QListWidget>

#include <functional>

class TListBox : public QListWidget {
public:
    explicit TListBox(QWidget* parent = nullptr);

    int Count() const { return count(); }
    // Appends an item; returns its index.
    int Add(const QString& text, TColor object);
    void Clear();
    QString Text(int index) const;
    TColor Object(int index) const;
    void SetObject(int index, TColor object);
    // The selected item, -1 when none. Setting it selects without raising OnClick.
    int ItemIndex() const;
    void SetItemIndex(int index);
    void SetItemHeight(int h);
    int ItemHeight() const { return m_itemHeight; }
    // Draws every item again.
    void Repaint();
    // As the user's click on an item: selects it and raises OnClick.
    void ClickItem(int index);

    // Raised when the user selects an item, with the mouse or the keyboard.
    TNotifyEvent OnClick;
    std::function<void(int index, const QRect& rect, bool selected, TCanvas& canvas)> OnDrawItem;

private:
    int m_itemHeight = 13;
    bool m_setting = false;
};
