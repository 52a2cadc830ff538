#pragma once

// Draws and edits the cells of a string grid: fixed cells on the button face,
// texts set in from the cell's top left corner by a small inset, data cells
// edited in place with a line editor whose text can be read while it is
// being typed.

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>
#include <optional>

class QLineEdit;

namespace platform {

class StringGridDelegate : public QStyledItemDelegate {
    Q_OBJECT

  public:
    // Pixels between a cell's top left corner and its text, in the cell and
    // in its editor alike.
    static constexpr int kTextInset = 2;

    explicit StringGridDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // The text in the editor open on `index`, typed but not yet committed;
    // nothing when no editor is open there.
    std::optional<QString> EditorText(const QModelIndex& index) const;
    // The cell the last editor was opened on.
    QPersistentModelIndex EditedIndex() const { return editedIndex_; }

    // Called when the user pastes, into an open editor, a text with a TAB or
    // a line break in it: a block of cells, which the grid spreads over its
    // cells instead of putting it into one.
    std::function<void(const QString& block)> OnPasteBlock;

  signals:
    // The text in the open editor on `index` changed: a key typed, a cut or
    // a paste at the cursor. Const, as Qt's createEditor, which wires it, is.
    void EditorTextChanged(const QModelIndex& index) const;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

  private:
    // The view owns the editor and deletes it after editing ends, which
    // clears the pointer.
    mutable QPointer<QLineEdit> editor_;
    mutable QPersistentModelIndex editedIndex_;
};

}  // namespace platform
