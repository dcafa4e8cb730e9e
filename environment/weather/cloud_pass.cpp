/*
 * Refreshes two cloud layers: it takes in finished worker results, tests each layer for staleness
 * and starts at most one rebuild per layer and call. The time a layer's last build took decides
 * whether the next runs inline or on the worker. Both routes read a copied snapshot of the weather
 * state, so later changes to it can't reach a running build.
 */
#include "environment/weather/cloud_layers.h"
#include "environment/weather/cloud_worker.h"
#include "environment/weather/weather_system.h"

CloudLayerInput WeatherSystem::cloudInput(int pass, float cover, bool stormy, bool snowy) const {
    CloudLayerInput in;
    in.pass = pass;
    in.featuredArchetype = featuredArchetype;
    in.cover = cover;
    in.stormy = stormy;
    in.snowy = snowy;
    in.rain = rain;
    in.playerPos = playerPos;
    in.scrollX = cloudScrollX;
    in.scrollZ = cloudScrollZ;
    return in;
}

void WeatherSystem::buildCloudPass(int pass, float cover, bool stormy, bool snowy) {
    if (pass < 0 || pass > 1) return;
    cloudBuildMs[pass] = buildCloudLayerTimed(cloudInput(pass, cover, stormy, snowy), cloudCaches[pass]);
}

void WeatherSystem::refreshCloudLayers(float cover, bool stormy, bool snowy) {
    for (int pass = 0; pass < 2; ++pass) {
        CloudLayerCache& c = cloudCaches[pass];
        CloudLayerWorker& worker = cloudWorker(pass);
        float ms = 0.0f;
        // Collecting comes before the staleness test, so a result the clouds drifted away from
        // while it was being built is marked dirty again at once.
        if (worker.collect(c, &ms)) cloudBuildMs[pass] = ms;
        if (cloudLayerStale(c, cloudScrollX, cloudScrollZ, cover, featuredArchetype)) c.dirty = true;
        // A layer stays dirty while its worker runs; busy holds until the result is collected,
        // which prevents a second start.
        if (!c.dirty || worker.busy()) continue;
        // A layer that built slowly last time is rebuilt on the worker; the
        // stale one keeps drawing meanwhile. Early returns are instant.
        const CloudLayerInput in = cloudInput(pass, cover, stormy, snowy);
        const int k = pass == 0 ? 2 : featuredArchetype;
        const bool empty = k < 0 || k > 3 || (k == 2 && rain > 0.35f) || (k == 3 && !stormy);
        if (!empty && cloudBuildMs[pass] > cloudBudgetMs) {
            worker.start(in);
            ++cloudWorkerBuilds;
        } else {
            buildCloudPass(pass, cover, stormy, snowy);
        }
        ++cloudLayerBuilds;
        if (!empty) ++cloudFullBuilds;
    }
}
