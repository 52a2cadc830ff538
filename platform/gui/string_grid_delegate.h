#pragma once

// Draws and edits the cells of a string grid: fixed cells on the button face,
// data cells edited in place with a line editor whose text can be read while
// it is being typed.

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>
#include <optional>

class QLineEdit;

namespace platform {

class StringGridDelegate : public QStyledItemDelegate {
    Q_OBJECT

  public:
    explicit StringGridDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

    // The text in the editor open on `index`, typed but not yet committed;
    // nothing when no editor is open there.
    std::optional<QString> EditorText(const QModelIndex& index) const;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

  private:
    // The view owns the editor and deletes it after editing ends, which
    // clears the pointer.
    mutable QPointer<QLineEdit> editor_;
    mutable QPersistentModelIndex editedIndex_;
};

}  // namespace platform
