/*
 * The calendar button of the date edit. It paints a Windows-style frame with qDrawWinButton and
 * then one picture chosen by state: 0 up, 1 disabled, 2 down and 3 checked. setGlyph counts the
 * square frames of a picture strip, glyphState cuts out or substitutes the frame for a state, and
 * paintEvent centres that frame, shrinks it when needed and shifts it while pressed.
 */
#include "TEvBtnDateEdit.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <qdrawutil.h>

TEvBtnDateEdit::TEvBtnDateEdit(QWidget *parent)
    : QAbstractButton(parent)
{
    // Without focus, a click on the button leaves the keyboard focus in the edit.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setGlyph(defaultGlyph());
}

void TEvBtnDateEdit::setGlyph(const QPixmap &glyph)
{
    m_glyph = glyph;
    m_numGlyphs = 1;
    // Example: 64×16 gives 4 states and 48×16 gives 3. An 80×16 strip (5) or a 20×16 picture (not
    // a multiple) stays one whole picture.
    if (!glyph.isNull() && glyph.height() > 0 && glyph.width() % glyph.height() == 0) {
        const int states = glyph.width() / glyph.height();
        if (states >= 1 && states <= 4)
            m_numGlyphs = states;
    }
    update();
}

QPixmap TEvBtnDateEdit::defaultGlyph()
{
    // A sheet of a wall calendar: red top bar and a few day cells.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, QColor(192, 32, 32));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(64, 64, 64));
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col)
            p.drawRect(3 + col * 3, 7 + row * 2, 1, 1);
    }
    p.setBrush(QColor(192, 32, 32));
    p.drawRect(9, 11, 1, 1);
    return pixmap;
}

QSize TEvBtnDateEdit::sizeHint() const
{
    return { 18, 18 };
}

QPixmap TEvBtnDateEdit::glyphState(int state) const
{
    if (m_glyph.isNull())
        return {};
    // A state missing from the strip has no frame of its own. With a single picture, the disabled
    // state is greyed by the style and the others use the whole picture. A shorter strip falls
    // back to frame 0, so a 2-frame strip uses frame 0 for state 3.
    if (m_numGlyphs <= 1 || state >= m_numGlyphs) {
        if (state == 1 && m_numGlyphs <= 1) {
            // No disabled picture of its own: let the style grey it.
            QStyleOption option;
            option.initFrom(this);
            return style()->generatedIconPixmap(QIcon::Disabled, m_glyph, &option);
        }
        return m_numGlyphs <= 1 ? m_glyph : glyphState(0);
    }
    const int side = m_glyph.height();
    // Frames are squares as wide as the strip is high, laid side by side.
    return m_glyph.copy(state * side, 0, side, side);
}

void TEvBtnDateEdit::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const bool down = isDown() || isChecked();
    qDrawWinButton(&p, rect(), palette(), down, &palette().brush(QPalette::Button));

    int state = 0;
    if (!isEnabled())
        state = 1;
    else if (isDown())
        state = 2;
    else if (isChecked())
        state = 3;
    const QPixmap picture = glyphState(state);
    if (picture.isNull())
        return;

    const qreal ratio = picture.devicePixelRatio();
    // The size is measured in logical pixels, so a high-density picture is not drawn at twice its
    // size.
    QSize size = (QSizeF(picture.size()) / ratio).toSize();
    const QRect inner = rect().adjusted(2, 2, -2, -2);
    // The picture is only scaled down, never up, and keeps its aspect ratio.
    if (size.width() > inner.width() || size.height() > inner.height())
        size.scale(inner.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(), size);
    target.moveCenter(inner.center());
    // A pressed or checked button moves its picture one pixel down and right, matching the sunken
    // frame.
    if (down)
        target.translate(1, 1);
    p.drawPixmap(target, picture);
}
