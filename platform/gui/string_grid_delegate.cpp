#include "platform/gui/string_grid_delegate.h"

#include <QLineEdit>

#include "platform/gui/string_grid_model.h"

namespace platform {

StringGridDelegate::StringGridDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QWidget* StringGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor_ = editor;
    editedIndex_ = index;
    return editor;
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
