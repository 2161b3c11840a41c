// Which pieces of a country's atlas territory its outline picture draws.
import * as d3 from 'd3-geo';
import { countryGeometry, rewindPolygons } from './atlas.mjs';

const EARTH_KM = 6371;
const inBox = (pt, b) => pt[0] >= b[0] && pt[0] <= b[2] && pt[1] >= b[1] && pt[1] <= b[3];

// The part of a ring north of a parallel, cut point by point in longitude and latitude; the
// cut is filled with points every quarter degree so that d3's great circles follow the parallel.
function ringNorthOf(ring, lat) {
  const out = [];
  const push = (p) => {
    const last = out[out.length - 1];
    if (last && last[1] === lat && p[1] === lat) {
      const steps = Math.floor(Math.abs(p[0] - last[0]) / 0.25);
      for (let k = 1; k < steps; k++) out.push([last[0] + ((p[0] - last[0]) * k) / steps, lat]);
    }
    out.push(p);
  };
  const n = ring.length - 1; // the ring is closed: its last point repeats the first
  for (let i = 0; i < n; i++) {
    const a = ring[i];
    const b = ring[i + 1];
    const aIn = a[1] >= lat;
    const bIn = b[1] >= lat;
    if (aIn) push(a);
    if (aIn !== bIn) push([a[0] + ((b[0] - a[0]) * (lat - a[1])) / (b[1] - a[1]), lat]);
  }
  if (out.length < 3) return null;
  out.push(out[0]);
  return out;
}

function polygonNorthOf(poly, lat) {
  const rings = poly.coordinates.map((r) => ringNorthOf(r, lat));
  if (!rings[0]) return null;
  return { type: 'Polygon', coordinates: rings.filter(Boolean) };
}

// The pieces of a country that make its picture, largest first, following its rule in shapes.json.
export function outlinePieces(atlas, rules, id) {
  const rule = rules[id] || {};
  const geometry = rule.geometry || countryGeometry(atlas, id);
  if (!geometry) return [];
  let polys = rewindPolygons(geometry).map((rings) => ({ type: 'Polygon', coordinates: rings }));
  polys.sort((a, b) => d3.geoArea(b) - d3.geoArea(a));
  if (rule.northOf !== undefined) polys = polys.map((p) => polygonNorthOf(p, rule.northOf)).filter(Boolean);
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
