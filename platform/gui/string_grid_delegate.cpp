#include "platform/gui/string_grid_delegate.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <limits>
#include <utility>

#include "platform/gui/string_grid_model.h"

namespace platform {
namespace {

// More than a cell of any width the grid has can show.
constexpr qsizetype kPaintedCharacters = 1000;

// A text copied from a spreadsheet: more than one cell.
bool IsBlock(const QString& text) {
    return text.contains(QLatin1Char('\t')) || text.contains(QLatin1Char('\n'));
}

// The line editor of a data cell. A block pasted into it goes to the grid,
// by key or by its context menu; any other text is pasted at the cursor, as
// in a spreadsheet's cell editor.
class CellEditor : public QLineEdit {
  public:
    CellEditor(QWidget* parent, std::function<void(const QString&)> pasteBlock)
        : QLineEdit(parent), pasteBlock_(std::move(pasteBlock)) {}

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Paste) && PasteBlock()) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

    void contextMenuEvent(QContextMenuEvent* event) override {
        QMenu* menu = createStandardContextMenu();
        if (QAction* pasteAction = PasteAction(*menu)) {
            disconnect(pasteAction, &QAction::triggered, nullptr, nullptr);
            connect(pasteAction, &QAction::triggered, this, [this] {
                if (!PasteBlock()) paste();
            });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }

  private:
    // The standard menu's Paste, known by its text (shortcut after a TAB).
    static QAction* PasteAction(const QMenu& menu) {
        const QString paste = QLineEdit::tr("&Paste");
        for (QAction* action : menu.actions())
            if (action->text() == paste || action->text().startsWith(paste + QLatin1Char('\t')))
                return action;
        return nullptr;
    }

    // Hands the clipboard's text to the grid if it is a block.
    bool PasteBlock() {
        const QString text = QApplication::clipboard()->text();
        if (!pasteBlock_ || !IsBlock(text)) return false;
        pasteBlock_(text);
        return true;
    }

    std::function<void(const QString&)> pasteBlock_;
};

}  // namespace

StringGridDelegate::StringGridDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void StringGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    QString text = std::exchange(cell.text, QString());
    // Only the start of a long text can show in the cell, and laying out a
    // pasted text of millions of characters would take seconds and hundreds
    // of megabytes for every paint.
    if (text.size() > kPaintedCharacters) text.truncate(kPaintedCharacters);
    // The style draws the background, the selection and the focus; the text
    // is set in by the grid's own inset, which is smaller than the style's
    // margins and leaves a label of the cell's width room to be seen whole.
    const QWidget* widget = cell.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);

    const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (cell.state & QStyle::State_Active) ? QPalette::Normal
                                                                             : QPalette::Inactive;
    const QPalette::ColorRole role =
        (cell.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    painter->setClipRect(cell.rect);
    painter->setFont(cell.font);
    painter->setPen(cell.palette.color(group, role));
    // Texts too long for their cell are cut off at its edge.
    painter->drawText(cell.rect.adjusted(kTextInset, kTextInset, 0, 0),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter->restore();
}

QWidget* StringGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex& index) const {
    auto* editor = new CellEditor(parent, [this](const QString& block) {
        if (OnPasteBlock) OnPasteBlock(block);
    });
    editor->setFrame(false);
    // A cell holds whatever was typed or pasted, however long; a line
    // editor would otherwise keep only the first 32,767 characters.
    editor->setMaxLength(std::numeric_limits<int>::max());
    // The text stays where the cell drew it: the editor adds 2 pixels on the
    // left and 1 at the top of its own.
    editor->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    editor->setTextMargins(kTextInset - 2, kTextInset - 1, 0, 0);
    // The cell's own text, set before the editor shows, changes nothing the
    // cell reads; every change after that does.
    connect(editor, &QLineEdit::textChanged, this,
            [this, editor, cell = QPersistentModelIndex(index)] {
                if (!editor->isHidden()) emit EditorTextChanged(cell);
            });
    editor_ = editor;
    editedIndex_ = index;
    return editor;
}

void StringGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                              const QModelIndex&) const {
    editor->setGeometry(option.rect);
}

std::optional<QString> StringGridDelegate::EditorText(const QModelIndex& index) const {
    // A closed editor is hidden at once but deleted only later, and its text
    // then no longer counts.
    if (editor_.isNull() || editor_->isHidden() || editedIndex_ != index) return std::nullopt;
    return editor_->text();
}

void StringGridDelegate::initStyleOption(QStyleOptionViewItem* option,
                                         const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const auto* model = qobject_cast<const StringGridModel*>(index.model());
    if (model != nullptr && model->IsFixed(index)) {
        option->backgroundBrush = option->palette.brush(QPalette::Button);
        // Fixed cells carry no item flags, which would grey their text out.
        option->state |= QStyle::State_Enabled;
    }
}

}  // namespace platform
