#pragma once

class PageModel;
class QPrinter;

// Prints a laid-out report; fromPage and toPage are 1-based, 0 meaning the first or the last page.
class PrinterOutput {
public:
    static bool print(const PageModel &model, QPrinter &printer, int fromPage = 0, int toPage = 0);
};
