#include "platform/DeferredIcon.h"

#include <QIconEngine>
#include <QPainter>
#include <optional>

namespace kstv::platform {

namespace {

// Every question goes to the icon the files make, made at the first one.
class DeferredIconEngine : public QIconEngine {
 public:
  explicit DeferredIconEngine(QStringList files) : files_(std::move(files)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return Icon().pixmap(size, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  bool isNull() override { return files_.isEmpty(); }
  QString key() const override { return "DeferredIconEngine"; }
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  const QIcon& Icon() {
    if (!icon_) {
      icon_.emplace();
      for (const QString& file : files_) icon_->addFile(file);
    }
    return *icon_;
  }

  QStringList files_;
  std::optional<QIcon> icon_;
};

}  // namespace

QIcon DeferredIcon(const QStringList& files) { return QIcon(new DeferredIconEngine(files)); }

}  // namespace kstv::platform
