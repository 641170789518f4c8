/*
 * Shows text about the picture place under the pointer in a read-only, fixed-width box. Inspect
 * turns a place into text and replaces the box's content only when that text differs from shown_,
 * which holds the text last set.
 */
#include "windows/Inspector.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "game/Program.h"
#include "views/Inspection.h"

namespace kstv {

namespace {

constexpr QSize StartSize(560, 280);
constexpr const char* Hint = "Move the pointer over a picture of a tool window.";

}  // namespace

Inspector::Inspector(const Program& program)
    : QWidget(nullptr, Qt::Window), program_(program), text_(new QPlainTextEdit(this)) {
  setObjectName("Inspector");
  setWindowTitle("Inspector");
  text_->setObjectName("InspectorText");
  text_->setReadOnly(true);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  text_->setPlainText(Hint);
  // Set together with the box's text, because Inspect compares new text with this copy and not
  // with the box.
  shown_ = Hint;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text_);
  resize(StartSize);
}

void Inspector::Inspect(const PointerPlace& place) {
  // The kstv:: prefix reaches the free function; unqualified, the name would find this member.
  const QString text = QString::fromStdString(InspectionText(kstv::Inspect(program_, place)));
  // The same text again would drop the user's selection.
  if (text == shown_) return;
  shown_ = text;
  text_->setPlainText(text);
}

QString Inspector::Text() const { return text_->toPlainText(); }

}  // namespace kstv
