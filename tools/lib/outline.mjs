// Which pieces of a country's atlas territory its outline picture draws.
import * as d3 from 'd3-geo';
import { countryGeometry, rewindPolygons } from './atlas.mjs';

const EARTH_KM = 6371;
const inBox = (pt, b) => pt[0] >= b[0] && pt[0] <= b[2] && pt[1] >= b[1] && pt[1] <= b[3];

// The pieces of a country that make its picture, largest first, following its rule in shapes.json.
export function outlinePieces(atlas, rules, id) {
  const rule = rules[id] || {};
  const geometry = rule.geometry || countryGeometry(atlas, id);
  if (!geometry) return [];
  let polys = rewindPolygons(geometry).map((rings) => ({ type: 'Polygon', coordinates: rings }));
  polys.sort((a, b) => d3.geoArea(b) - d3.geoArea(a));
  if (rule.box) polys = polys.filter((p) => inBox(d3.geoCentroid(p), rule.box));
  if (rule.drop) polys = polys.filter((p) => !rule.drop.some((b) => inBox(d3.geoCentroid(p), b)));
  if (rule.keep !== 'all' && !rule.box && polys.length > 1) {
    const main = polys[0];
    const centre = d3.geoCentroid(main);
    let radius = 0;
    for (const pt of main.coordinates[0]) radius = Math.max(radius, d3.geoDistance(centre, pt) * EARTH_KM);
    const reach = rule.reach || Math.max(2.2 * radius, 250);
    polys = polys.filter((p, i) => i === 0 || d3.geoDistance(centre, d3.geoCentroid(p)) * EARTH_KM <= reach);
  }
  return polys;
}
