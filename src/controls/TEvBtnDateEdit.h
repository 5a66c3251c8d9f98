#pragma once

#include <QAbstractButton>
#include <QPixmap>

// The small calendar button at the right end of a date edit: a flat button that draws a
// raised frame when up and a sunken one while pressed.
class TEvBtnDateEdit : public QAbstractButton {
    Q_OBJECT

public:
    explicit TEvBtnDateEdit(QWidget *parent = nullptr);

    // A picture whose width is 2, 3 or 4 times its height holds that many states side by side:
    // up, disabled, down and held down.
    QPixmap Glyph() const { return m_glyph; }
    void setGlyph(const QPixmap &glyph);
    int NumGlyphs() const { return m_numGlyphs; }

    // The calendar picture every new button starts with.
    static QPixmap defaultGlyph();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap glyphState(int state) const;

    QPixmap m_glyph;
    int m_numGlyphs = 1;
};
