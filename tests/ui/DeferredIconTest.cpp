// SPDX-License-Identifier: GPL-3.0-or-later
// Icons made on first use must be the icons they stand for.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>
#include <memory>

#include "platform/DeferredIcon.h"

namespace kstv::platform {
namespace {

// QIcon has no equality of its own, so the tests compare what an icon draws: its pixmap for one
// size, as an image whose == compares pixels.
QImage Shot(const QIcon& icon, int size) { return icon.pixmap(size).toImage(); }

TEST(DeferredIcon, StandardIconsAreTheBaseStylesOnceAsked) {
  const std::unique_ptr<QStyle> plain(QStyleFactory::create("Fusion"));
  const std::unique_ptr<QStyle> deferring(DeferringStandardIcons(QStyleFactory::create("Fusion")));
  // Counts the icons really compared; a style that gave null for all four would otherwise leave
  // the loop with nothing checked.
  int made = 0;
  for (const QStyle::StandardPixmap icon :
       {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_MessageBoxWarning,
        QStyle::SP_TitleBarCloseButton, QStyle::SP_DialogOkButton}) {
    SCOPED_TRACE(static_cast<int>(icon));
    const QIcon expected = plain->standardIcon(icon);
    const QIcon deferred = deferring->standardIcon(icon);
    // ASSERT, since a null on one side alone leaves nothing to compare; null on both sides is
    // agreement and is skipped.
    ASSERT_EQ(deferred.isNull(), expected.isNull());
    if (expected.isNull()) continue;
    ++made;
    EXPECT_EQ(deferred.availableSizes(), expected.availableSizes());
    for (int size : {16, 32}) EXPECT_EQ(Shot(deferred, size), Shot(expected, size)) << size;
  }
  EXPECT_GT(made, 0);
}

TEST(DeferredIcon, FilesAreReadOnFirstUseAndNoFilesIsNull) {
  EXPECT_TRUE(DeferredIcon(QStringList{}).isNull());
  const QString file = ":/qt-project.org/styles/commonstyle/images/standardbutton-ok-32.png";
  // The reference icon is given the same file directly, so equal pixels show that the deferred one
  // draws that file.
  QIcon expected;
  expected.addFile(file);
  const QIcon deferred = DeferredIcon(QStringList{file});
  EXPECT_FALSE(deferred.isNull());
  EXPECT_EQ(Shot(deferred, 32), Shot(expected, 32));
}

}  // namespace
}  // namespace kstv::platform
