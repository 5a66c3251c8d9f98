#pragma once

#include <QPageLayout>

struct ReportPage;

// The paper for a laid-out page, without margins: the page's coordinates start at the paper's edge.
class PageLayouts {
public:
    static QPageLayout forPage(const ReportPage &page);
};
