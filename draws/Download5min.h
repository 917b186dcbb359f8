#pragma once
// The five-minute archive file can be rebuilt outside the archive window
// (the Ultimate analysis downloads the last 30 days). The archive window
// plugs in here to reload it when it shows that archive; until then the
// call does nothing.

#include <functional>

void ImpostaDopoDownload5min(std::function<void()> f);
// Called after FileArchivio5min was replaced.
void DopoDownload5min();
