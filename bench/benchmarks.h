#pragma once

// Each file of the benchmark registers its family of benchmarks, one per text of BenchTexts(),
// named <family>/<text>. Registration order is the order of the run and of the summary.

namespace bench {

void RegisterDrawBenchmarks();
void RegisterPangoBenchmarks();
void RegisterQtTextBenchmarks();

} // namespace bench
