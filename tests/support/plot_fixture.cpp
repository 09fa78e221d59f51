#include "support/plot_fixture.h"

namespace quillon::test {

PlotFixture::PlotFixture() : canvas(QSize(196, 196)), recorder(canvas) {}

} // namespace quillon::test
