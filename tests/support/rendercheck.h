#pragma once
// Render checks: a drawing made in a test is compared with a control image,
// tests/data/render/<name>.png, pixel by pixel.
//
// A pixel matches when every colour channel lies within `Channel` of a control
// pixel at most `Shift` pixels away (0: the same place only; 1 lets edges that
// another renderer put one pixel aside pass). The check passes when at most
// `Pixels` pixels do not match. On failure, and when the control image is
// missing, the drawing and a difference image (differing pixels red over the
// faded control) are written to the build folder, render-check/<name>.png and
// <name>.diff.png, and the message names them: a new control is looked at
// there and copied to tests/data/render/ once it is right. With the environment
// variable VSK_RENDER_VERBOSE set, every check prints its count.

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

struct TRenderTolerance {
    int Channel = 0;
    int Shift = 0;
    qint64 Pixels = 0;
};

// The number of pixels of `actual` that match no pixel of `control` under the
// tolerance; -1 when the sizes differ. `diff`, when given, receives the
// difference image.
qint64 CountDifferentPixels(const QImage &actual, const QImage &control, const TRenderTolerance &tolerance,
                            QImage *diff = nullptr);

// The check itself; use as EXPECT_TRUE(MatchesControlImage(image, "name", {...})).
::testing::AssertionResult MatchesControlImage(const QImage &actual, const QString &name,
                                               const TRenderTolerance &tolerance);

// Path of a control image.
QString ControlImagePath(const QString &name);
// Folder that receives the drawings and difference images of failed checks.
QString RenderCheckOutputDir();
