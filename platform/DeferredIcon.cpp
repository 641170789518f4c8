// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DeferredIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QWidget>
#include <optional>

namespace kstv::platform {

namespace {

// Every question goes to the icon make gives, made at the first one; whether
// it is null is told without making it where that is known.
class DeferredIconEngine : public QIconEngine {
 public:
  DeferredIconEngine(std::function<QIcon()> make, std::optional<bool> null)
      : make_(std::move(make)), null_(null) {}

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
  bool isNull() override { return null_ ? *null_ : Icon().isNull(); }
  QString key() const override { return "DeferredIconEngine"; }
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  const QIcon& Icon() {
    if (!icon_) icon_ = make_();
    return *icon_;
  }

  std::function<QIcon()> make_;
  std::optional<bool> null_;
  std::optional<QIcon> icon_;
};

// The base style with its standard icons deferred.
class DeferredIconStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override {
    // The option lives only as long as this call; the icons the styles give
    // for one are those of the widget's state, which a later question asks anew.
    if (option) return QProxyStyle::standardIcon(icon, option, widget);
    return DeferredIcon([base = QPointer<QStyle>(baseStyle()), icon,
                         widget = QPointer<QWidget>(const_cast<QWidget*>(widget))] {
      return base ? base->standardIcon(icon, nullptr, widget) : QIcon();
    });
  }
};

}  // namespace

QIcon DeferredIcon(std::function<QIcon()> make) {
  return QIcon(new DeferredIconEngine(std::move(make), std::nullopt));
}

QIcon DeferredIcon(const QStringList& files) {
  const auto make = [files] {
    QIcon icon;
    for (const QString& file : files) icon.addFile(file);
    return icon;
  };
  return QIcon(new DeferredIconEngine(make, files.isEmpty()));
}

QStyle* DeferringStandardIcons(QStyle* base) { return new DeferredIconStyle(base); }

void DeferStandardIcons() {
  // The current style, the user's -style included, becomes the proxy's base.
  QApplication::setStyle(DeferringStandardIcons(QApplication::style()));
}

}  // namespace kstv::platform
