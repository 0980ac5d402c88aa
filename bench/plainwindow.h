#pragma once
// A plan of a live main window's widgets, from which a window of Qt's own
// classes is made again: the same kinds and numbers of widgets, captions,
// items, sizes, layouts and menu entries, with none of the program's classes
// or code. Timing it beside the program's window tells what Qt alone needs to
// build, show, paint and close what that window shows.

#include <QMainWindow>

#include <memory>
#include <vector>

class TPlainWindowPlan {
public:
    // aWindow shown, its menus filled.
    explicit TPlainWindowPlan(const QMainWindow &aWindow);
    ~TPlainWindowPlan();
    TPlainWindowPlan(const TPlainWindowPlan &) = delete;
    TPlainWindowPlan &operator=(const TPlainWindowPlan &) = delete;

    std::unique_ptr<QMainWindow> Make() const;

    struct TNode;
    struct TLayout;
    struct TMenu;

private:
    std::unique_ptr<TNode> fCentral;
    std::vector<TMenu> fBarMenus;
    std::vector<TMenu> fPopups;
    QSize fSize;
};
