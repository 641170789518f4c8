// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/FactsWindow.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "game/Program.h"
#include "views/PointerFacts.h"

namespace kstv {

namespace {

constexpr QSize StartSize(640, 360);
constexpr const char* Hint = "Move the pointer over a picture of a tool window.";

}  // namespace

Inspector::Inspector(const Program& program)
    : QWidget(nullptr, Qt::Window), program_(program), text_(new QPlainTextEdit(this)) {
  setObjectName("Inspector");
  setWindowTitle("Inspector");
  text_->setObjectName("InspectorText");
  text_->setReadOnly(true);
  text_->setUndoRedoEnabled(false);  // the text is replaced at every move: keep no history
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  text_->setPlainText(Hint);
  shown_ = Hint;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text_);
  resize(StartSize);
}

void Inspector::ShowFactsAt(const PointerPlace& place) {
  const QString text = QString::fromStdString(PointerFactsText(kstv::FactsAt(program_, place)));
  // The same text again would drop the user's selection.
  if (text == shown_) return;
  ShowLines(text.split('\n'));
  shown_ = text;
}

// Only the lines that changed are replaced: a drag changes a few of them at
// every step, and laying out the whole text again costs five times as much.
void Inspector::ShowLines(const QStringList& lines) {
  const int scrolled = text_->verticalScrollBar()->value();
  QTextDocument& document = *text_->document();
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  for (int i = 0; i < lines.size(); ++i) {
    QTextBlock block = document.findBlockByNumber(i);
    if (!block.isValid()) {
      cursor.movePosition(QTextCursor::End);
      cursor.insertText("\n" + lines[i]);
    } else if (block.text() != lines[i]) {
      cursor.setPosition(block.position());
      cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
      cursor.insertText(lines[i]);
    }
  }
  const QTextBlock last = document.findBlockByNumber(static_cast<int>(lines.size()) - 1);
  cursor.setPosition(last.position() + last.length() - 1);
  cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  cursor.endEditBlock();
  // Text inserted at the view's cursor pushes it on; without a selection of
  // the user's it goes back to the start, and the view stays where it was.
  if (!text_->textCursor().hasSelection()) text_->setTextCursor(QTextCursor(&document));
  text_->verticalScrollBar()->setValue(scrolled);
}

QString Inspector::Text() const { return text_->toPlainText(); }

}  // namespace kstv
