
#include "shell/controls.h"
#include "shell/assets.h"
#include "shell/choice_list.h"
#include "shell/click_label.h"
#include "shell/colours.h"
#include "shell/panel.h"
#include "shell/picture_box.h"
#include "shell/window_button.h"

#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QStyleOptionButton>

namespace kolbix {

namespace {

bool releasedInside(const QWidget *widget, const QMouseEvent *event)
{
    return event->button() == Qt::LeftButton &&
           widget->rect().contains(event->position().toPoint());
}

// A label or a picture as a screen reader meets it: a button it can press where the window
// listens to its clicks, else a text or a graphic, named by its accessible name or its text.
class ControlAccessible : public QAccessibleWidget {
public:
    ControlAccessible(QWidget *control, QAccessible::Role passive)
        : QAccessibleWidget(control, passive)
        , m_passive(passive)
    {
    }

    QAccessible::Role role() const override
    {
        return clickable() ? QAccessible::Button : m_passive;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            if (const auto *label = qobject_cast<const QLabel *>(widget()))
                return label->text();
        }
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override
    {
        return clickable() ? QStringList{pressAction()} : QStringList();
    }

    void doAction(const QString &name) override
    {
        if (name == pressAction() && clickable())
            QMetaObject::invokeMethod(widget(), "clicked");
    }

private:
    bool clickable() const
    {
        if (const auto *label = qobject_cast<const ClickLabel *>(widget()))
            return label->isClickable();
        const auto *picture = qobject_cast<const PictureBox *>(widget());
        return picture && picture->isClickable();
    }

    QAccessible::Role m_passive;
};

QAccessibleInterface *controlAccessible(const QString &, QObject *object)
{
    if (auto *label = qobject_cast<ClickLabel *>(object))
        return new ControlAccessible(label, QAccessible::StaticText);
    if (auto *picture = qobject_cast<PictureBox *>(object))
        return new ControlAccessible(picture, QAccessible::Graphic);
    return nullptr;
}

void installControlAccessible()
{
    static const bool installed = [] {
        QAccessible::installFactory(controlAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

QFont timesNewRoman(qreal pointSize, bool bold)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QColor textColour(const QWidget *label)
{
    return label->palette().color(QPalette::WindowText);
}

void setTextColour(QWidget *label, const QColor &colour)
{
    if (textColour(label) == colour)
        return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

void setPageColour(QAbstractScrollArea *area, const QColor &colour)
{
    QPalette palette = area->viewport()->palette();
    palette.setColor(QPalette::Base, colour);
    area->viewport()->setPalette(palette);
}

ColouredList::ColouredList(QWidget *parent)
    : QListWidget(parent)
{
}

void ColouredList::setColours(const QColor &text, const QColor &page)
{
    m_text = text;
    setPageColour(this, page);
    viewport()->update();
}

void ColouredList::initViewItemOption(QStyleOptionViewItem *option) const
{
    QListWidget::initViewItemOption(option);
    if (m_text.isValid())
        option->palette.setColor(QPalette::Text, m_text);
}

ChoiceList::ChoiceList(QWidget *parent)
    : ColouredList(parent)
{
    setAttribute(Qt::WA_NoMousePropagation);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            emit chosen(row);
    });
}

void ChoiceList::choose(int row)
{
    if (row != currentRow()) {
        setCurrentRow(row);
        return;
    }
    item(row)->setSelected(true);
    emit chosen(row);
}

void ChoiceList::focusInEvent(QFocusEvent *event)
{
    const bool nothingChosen = currentRow() < 0 || selectedItems().isEmpty();
    QListWidget::focusInEvent(event);
    if (nothingChosen)
        selectionModel()->clearCurrentIndex();
}

void ChoiceList::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int row = indexAt(event->position().toPoint()).row();
    if (row < 0)
        return;
    if (focusPolicy() & Qt::ClickFocus)
        setFocus(Qt::MouseFocusReason);
    choose(row);
}

void ChoiceList::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

void ChoiceList::mouseMoveEvent(QMouseEvent *) {}

void ChoiceList::mouseReleaseEvent(QMouseEvent *) {}

void ChoiceList::keyPressEvent(QKeyEvent *event)
{
    // The space bar, with the control key, would take the choice away.
    if (event->key() != Qt::Key_Space)
        QListWidget::keyPressEvent(event);
}

ClickLabel::ClickLabel(QWidget *parent)
    : QLabel(parent)
{
    installControlAccessible();
    setAttribute(Qt::WA_NoMousePropagation);
    // Captions and the texts a window reads from its database are shown as they are: a name
    // that happens to look like markup must not be taken for rich text.
    setTextFormat(Qt::PlainText);
}

ClickLabel::ClickLabel(const QString &text, QWidget *parent)
    : ClickLabel(parent)
{
    setText(text);
}

void ClickLabel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent *)
{
    m_pressed = false;
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && releasedInside(this, event);
    m_pressed = false;
    if (click)
        emit clicked();
}

void ClickLabel::mouseMoveEvent(QMouseEvent *)
{
    emit mouseMoved();
}

ClickLabel *addLabel(QWidget *parent, const QString &name, const QString &text, const QFont &font,
                     Qt::Alignment alignment)
{
    auto *label = new ClickLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignTop);
    return label;
}

ClickLabel *addLabel(QWidget *parent, const QString &name, const QString &text, QRect geometry,
                     const QFont &font, const QColor &colour, Qt::Alignment alignment)
{
    ClickLabel *label = addLabel(parent, name, text, font, alignment);
    label->setGeometry(geometry);
    setTextColour(label, colour);
    return label;
}

PictureBox::PictureBox(QWidget *parent)
    : QWidget(parent)
{
    installControlAccessible();
    setAttribute(Qt::WA_NoMousePropagation);
}

void PictureBox::setBorderWidth(int width)
{
    m_border = width;
    fitToPicture();
    update();
}

void PictureBox::setPicture(const QImage &picture)
{
    setPicture(QPixmap::fromImage(picture));
}

void PictureBox::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    m_asset.clear();
    fitToPicture();
    update();
}

void PictureBox::setAsset(const QString &name, QSize size)
{
    m_asset = name;
    m_picture = assets::pixmap(name, size);
    fitToPicture();
    update();
}

void PictureBox::setZoom(qreal factor)
{
    if (m_design.isNull())
        m_design = geometry();
    m_zoom = factor;
    move(zoom::scaledPosition(this, m_design.topLeft(), factor));
    if (m_stretch || m_picture.isNull())
        resize(zoom::scaled(m_design.size(), factor));
    fitToPicture();
    update();
}

QSize PictureBox::pictureSize() const
{
    return (QSizeF(m_picture.size()) / m_picture.devicePixelRatio()).toSize();
}

void PictureBox::clear()
{
    m_picture = QPixmap();
    m_shown = QPixmap();
    update();
}

void PictureBox::fitToPicture()
{
    m_shown = m_picture;
    if (m_stretch || m_picture.isNull())
        return;
    const QSize shown = zoom::scaled(pictureSize(), m_zoom);
    if (m_zoom != 1.0 && !m_asset.isEmpty()) {
        m_shown = assets::pixmap(m_asset, shown);
    } else if (m_zoom != 1.0) {
        const qreal ratio = m_picture.devicePixelRatio();
        m_shown = m_picture.scaled(shown * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_shown.setDevicePixelRatio(ratio);
    }
    resize(shown + QSize(2 * m_border, 2 * m_border));
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect inner = rect().adjusted(m_border, m_border, -m_border, -m_border);
    // The border alone: a picture with transparent parts shows the window through them.
    if (m_border > 0) {
        const QRegion frame = QRegion(rect()).subtracted(inner);
        for (const QRect &part : frame)
            painter.fillRect(part, Qt::black);
    }
    if (m_picture.isNull())
        return;
    if (m_stretch) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(inner, m_picture);
    } else {
        painter.drawPixmap(inner.topLeft(), m_shown);
    }
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent *)
{
    m_pressed = false;
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && releasedInside(this, event);
    m_pressed = false;
    if (click)
        emit clicked();
}

void PictureBox::mouseMoveEvent(QMouseEvent *)
{
    emit mouseMoved();
}

Panel::Panel(QWidget *parent)
    : QFrame(parent)
{
    setAttribute(Qt::WA_NoMousePropagation);
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, colours::Face);
    setPalette(grey);
    setAutoFillBackground(true);
    // A panel has the standard arrow whatever the window's surface shows.
    setCursor(Qt::ArrowCursor);
}

void Panel::place(QWidget *control, QRect geometry)
{
    control->setGeometry(geometry.translated(frameWidth(), frameWidth()));
}

void Panel::mouseMoveEvent(QMouseEvent *)
{
    emit mouseMoved();
}

WindowButton::WindowButton(const QString &caption, qreal pointSize, const QString &toolTip,
                           QWidget *parent)
    : QPushButton(caption, parent)
{
    setAttribute(Qt::WA_NoMousePropagation);
    QFont face(QStringLiteral("Arial Black"));
    face.setPointSizeF(pointSize);
    face.setBold(true);
    setFont(face);
    setToolTip(toolTip);
    setCursor(assets::pointingHand());
    setAutoDefault(true);
    setFocusPolicy(Qt::StrongFocus);
}

void WindowButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect r = rect();
    const bool down = isDown();
    painter.fillRect(r, colours::Face);

    const auto bevel = [&](const QRect &box, const QColor &topLeft, const QColor &bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(box.topLeft(), box.topRight());
        painter.drawLine(box.topLeft(), box.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(box.bottomLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomRight());
    };
    if (down) {
        bevel(r, colours::DarkShadow, colours::Light);
        bevel(r.adjusted(1, 1, -1, -1), colours::Shadow, colours::Face);
    } else {
        bevel(r, colours::Light, colours::DarkShadow);
        bevel(r.adjusted(1, 1, -1, -1), colours::Face, colours::Shadow);
    }

    painter.setFont(font());
    painter.setPen(palette().color(QPalette::ButtonText));
    const QRect textBox = down ? r.translated(1, 1) : r;
    painter.drawText(textBox, Qt::AlignCenter, text());
    if (hasFocus()) {
        QPen pen(Qt::black, 1, Qt::DotLine);
        painter.setPen(pen);
        painter.drawRect(r.adjusted(3, 3, -4, -4));
    }
}

} // namespace kolbix
