#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

// The colour the main window highlights with.
inline constexpr QRgb clMoneyGreen = 0xFFC0DCC0; // RGB(192, 220, 192)

// Paints whichever input control has the keyboard focus, in any window of the program, in a
// highlight colour (and optionally font), and gives the previous one its own colour and font
// back. The highlighted control is one for the whole program, shared by all instances.
// A widget's tag is its dynamic property "tag" (an int; 0 when unset).
class TEvFocusColor : public QObject {
    Q_OBJECT

public:
    enum TEvFocusControl {
        fcEdit = 0x01,
        fcMemo = 0x02,
        fcComboBox = 0x04,
        fcListBox = 0x08,
        fcRichEdit = 0x10,
        fcTreeView = 0x20,
        fcListView = 0x40,
    };
    Q_DECLARE_FLAGS(TEvFocusControls, TEvFocusControl)
    Q_FLAG(TEvFocusControls)

    explicit TEvFocusColor(QObject *owner = nullptr);
    ~TEvFocusColor() override;

    bool ChangeColor() const { return m_changeColor; }
    void setChangeColor(bool on);
    bool ChangeFont() const { return m_changeFont; }
    void setChangeFont(bool on);
    QColor Color() const { return m_color; }
    void setColor(const QColor &color);
    QFont Font() const { return m_font; }
    void setFont(const QFont &font);
    TEvFocusControls Controls() const { return m_controls; }
    void setControls(TEvFocusControls controls) { m_controls = controls; }
    int SkipTag() const { return m_skipTag; }
    void setSkipTag(int tag) { m_skipTag = tag; }
    QStringList SpecialControls() const { return m_specialControls; }
    void setSpecialControls(const QStringList &classNames);

    // May veto a highlight by setting `change` to false.
    std::function<void(TEvFocusColor *sender, QWidget *newControl, bool &change)> OnChangeControl;

    // The control painted now, if any.
    static QWidget *highlighted();
    // The kind of an input control, if it is one of the kinds.
    static std::optional<TEvFocusControl> kindOf(const QWidget *control);
    static int tagOf(const QWidget *control);
    bool qualifies(const QWidget *control) const;

    // What happens when the focus arrives at `control` (nullptr: nowhere).
    void ActiveControlChanged(QWidget *control);

private:
    void focusChanged(QWidget *old, QWidget *now);
    void refresh();

    bool m_changeColor = true;
    bool m_changeFont = true;
    QColor m_color;
    QFont m_font;
    TEvFocusControls m_controls { fcEdit | fcMemo | fcComboBox | fcListBox | fcRichEdit };
    int m_skipTag = 0;
    QStringList m_specialControls;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TEvFocusColor::TEvFocusControls)
