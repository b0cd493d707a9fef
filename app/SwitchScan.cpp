/*
 * Reads the scan time at each call and hands it to the focus ring.
 */
#include "app/SwitchScan.h"

#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "state/ParentSettings.h"

namespace switch_scan {

void apply() {
    engine::director().focusRing().setScanInterval(parents::scanSeconds());
}

} // namespace switch_scan
