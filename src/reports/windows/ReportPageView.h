#pragma once

#include <QWidget>

struct ReportPage;

// One page of a laid-out report on screen, as paper on a grey desk.
class ReportPageView : public QWidget {
    Q_OBJECT
public:
    explicit ReportPageView(QWidget *parent = nullptr);

    void setPage(const ReportPage *page); // not owned; nullptr shows the desk alone
    void setPixelsPerMm(double pixelsPerMm);
    double pixelsPerMm() const { return m_pixelsPerMm; }

    QSize sizeHint() const override;

    static constexpr int Margin = 16; // desk around the sheet, in pixels

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const ReportPage *m_page = nullptr;
    double m_pixelsPerMm = 2.0;
};
