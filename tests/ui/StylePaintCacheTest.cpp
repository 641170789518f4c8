// SPDX-License-Identifier: GPL-3.0-or-later
// Controls that paint from a kept image must show exactly what the plain
// controls show, in every state they pass through, and a picture's repaint
// must reach the screen with its border intact.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "platform/Fonts.h"
#include "platform/Frame.h"
#include "platform/PictureBox.h"
#include "platform/TextBoxStyle.h"
#include "platform/UpDown.h"
#include "render/KVR_Render.h"

namespace kstv::platform {
namespace {

// A frame holding a text box with a spinner beside it, as the Enemy Editor's
// rows are; kept: Frame, a text box with its panel kept, UpDown; plain: the
// Qt controls they stand for.
struct Row {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  QGroupBox* frame = nullptr;
  QLineEdit* box = nullptr;

  explicit Row(bool kept) {
    window->setFixedSize(180, 150);
    window->setFont(MsSansSerif(8.25, false));
    auto* client = new QWidget(window.get());
    client->setGeometry(0, 0, 180, 150);
    const QString title = QString("Enemy") + QString(12, ' ');
    frame = kept ? new Frame(title, client) : new QGroupBox(title, client);
    frame->setGeometry(16, 12, 145, 129);
    box = new QLineEdit(frame);
    box->setGeometry(72, 48, 41, 19);
    box->setFocusPolicy(Qt::NoFocus);  // both windows alike, whichever is active
    if (kept) {
      KeepPanelPainted(*box);
      new UpDown(frame, QRect(112, 48, 17, 19));
    } else {
      PlainSpinner(frame, QRect(112, 48, 17, 19));
    }
    window->show();
  }

  static void PlainSpinner(QWidget* parent, QRect geometry) {
    auto* spinner = new QWidget(parent);
    spinner->setGeometry(geometry);
    auto* layout = new QVBoxLayout(spinner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (Qt::ArrowType arrow : {Qt::UpArrow, Qt::DownArrow}) {
      auto* button = new QToolButton(spinner);
      button->setArrowType(arrow);
      button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
      layout->addWidget(button);
    }
  }

  // What the screen shows of the window, after the pending paints.
  QImage Shot() {
    QApplication::processEvents();
    return window->screen()->grabWindow(window->winId()).toImage();
  }
};

// Pixels in which a and b differ; -1 for images of different sizes.
int DifferingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
  return count;
}

TEST(StylePaintCache, KeptControlsShowThePlainControlsPixelsInEveryState) {
  Row plain(false), kept(true);
  struct Step {
    const char* Name;
    std::function<void(Row&)> Apply;
  };
  const Step steps[] = {
      {"shown", [](Row&) {}},
      {"text", [](Row& r) { r.box->setText("1A"); }},
      {"other text, repainted at once",
       [](Row& r) {
         r.box->setText("C0");
         r.box->repaint();
       }},
      {"title", [](Row& r) { r.frame->setTitle("Other"); }},
      {"disabled", [](Row& r) { r.frame->setEnabled(false); }},
      {"enabled", [](Row& r) { r.frame->setEnabled(true); }},
      {"resized", [](Row& r) { r.box->resize(50, 22); }},
  };
  for (const Step& step : steps) {
    step.Apply(plain);
    step.Apply(kept);
    EXPECT_EQ(DifferingPixels(plain.Shot(), kept.Shot()), 0) << step.Name;
  }
}

TEST(PictureBox, ARepaintShowsTheNewImageAndKeepsTheBorder) {
  PictureBox box(PictureDesign{1080, 915});
  box.show();
  QApplication::processEvents();
  Surface s;
  BitmapInfoHeader& h = s.Info.bmiHeader;
  h = {40, box.OuterWidthTwips(), -box.InsideHeight(), 1, 8, 0, 0, 0, 0, 256, 0};
  s.Pixels.assign(static_cast<size_t>(h.biWidth) * box.InsideHeight(), 7);
  s.SetColour(7, 0x123456);
  const QImage before = box.screen()->grabWindow(box.winId()).toImage();
  SurfBlit(box, s);  // no event loop turn: the repaint itself must paint
  const QImage after = box.screen()->grabWindow(box.winId()).toImage();
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.pixel(2, 2) & 0xFFFFFF, 0x123456u);
  EXPECT_EQ(after.pixel(box.width() - 3, box.height() - 3) & 0xFFFFFF, 0x123456u);
  for (int ring = 0; ring < PictureBorder; ++ring) {
    EXPECT_EQ(after.pixel(ring, ring), before.pixel(ring, ring)) << "ring " << ring;
    EXPECT_EQ(after.pixel(box.width() - 1 - ring, box.height() - 1 - ring),
              before.pixel(box.width() - 1 - ring, box.height() - 1 - ring))
        << "ring " << ring;
  }
  EXPECT_EQ(before.pixel(0, 0) & 0xFFFFFF, 0x808080u);  // the border was there to keep
}

}  // namespace
}  // namespace kstv::platform
