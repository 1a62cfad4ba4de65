#!/usr/bin/env node
// Converts Natural Earth's 1:110m country outlines (TopoJSON, npm package world-atlas) into the
// client's compiled-in world map: one entry per country with lower-case ISO 3166-1 alpha-2 codes
// (npm package world-countries) and its outline as "m"/"l"/"c" drawing instructions, Mercator
// projected over fixed bounds and normalised to 0..1 of the map's width and height.
//
// Usage: node convert.js [output]   (default: ../../assets/map/world-mercator.json)
'use strict';

const fs = require('fs');
const path = require('path');
const topology = require('world-atlas/countries-110m.json');
const countries = require('world-countries');

const MAP_WIDTH = '1009.0';
const MAP_HEIGHT = '651.0';
const TOP_LEFT = '-169.68,83.68';
const BOTTOM_RIGHT = '190.3,-55.5';
const SOURCE_TAG = 'natural-earth-110m/world-atlas-2.0.2';
// Six decimals keep a point within 0.08 px even at the largest zoom (75 x 1009 px).
const DECIMALS = 6;

// Features the source has without a numeric ISO code.
const CODE_BY_NAME = {Kosovo: 'xk', 'N. Cyprus': 'cy', Somaliland: 'so'};

// Overseas parts that ISO 3166 lists under their own code: polygons of the first country whose
// centre lies in the box move to the second. Boxes are [west, south, east, north] in degrees.
const SPLIT_TERRITORIES = [
  {from: 'fr', to: 'gf', box: [-55, 1, -51, 6.5]},
  {from: 'no', to: 'sj', box: [0, 74, 40, 82]},
];

function parseLonLat(text) {
  const [lon, lat] = text.split(',').map(Number);
  return {lon, lat};
}

const topLeft = parseLonLat(TOP_LEFT);
const bottomRight = parseLonLat(BOTTOM_RIGHT);

const mercatorY = (lat) => Math.log(Math.tan((lat * Math.PI) / 180 / 2 + Math.PI / 4));

function project([lon, lat]) {
  const x = (lon - topLeft.lon) / (bottomRight.lon - topLeft.lon);
  const y =
    (mercatorY(topLeft.lat) - mercatorY(lat)) /
    (mercatorY(topLeft.lat) - mercatorY(bottomRight.lat));
  // A few points lie a hair outside the bounds (Cape Horn, St. Lawrence Island); the format keeps
  // every coordinate within 0..1, and the map shows nothing beyond its edges anyway.
  const clamp = (v) => Math.min(1, Math.max(0, v));
  return [clamp(x), clamp(y)];
}

// TopoJSON arcs are quantised and delta-encoded.
const decodedArcs = topology.arcs.map((arc) => {
  const [sx, sy] = topology.transform.scale;
  const [tx, ty] = topology.transform.translate;
  let x = 0;
  let y = 0;
  return arc.map(([dx, dy]) => {
    x += dx;
    y += dy;
    return [x * sx + tx, y * sy + ty];
  });
});

function arcPoints(index) {
  return index >= 0 ? decodedArcs[index] : decodedArcs[~index].slice().reverse();
}

function ringPoints(arcIndexes) {
  const points = [];
  arcIndexes.forEach((index, k) => {
    const arc = arcPoints(index);
    points.push(...(k === 0 ? arc : arc.slice(1)));
  });
  return points;
}

// Rings that cross ±180° jump by about 360° between two neighbours; make every ring continuous,
// then move the whole polygon by 360° so that it falls inside the map's longitudes (the far east
// of Russia, Fiji and the Bering Sea islands end up at the right end, which reaches 190.3°).
function unwrapPolygon(rings) {
  const continuous = rings.map((ring) => {
    let shift = 0;
    return ring.map(([lon, lat], i) => {
      if (i > 0) {
        const previous = ring[i - 1][0];
        if (lon - previous > 180) shift -= 360;
        else if (previous - lon > 180) shift += 360;
      }
      return [lon + shift, lat];
    });
  });
  const outer = continuous[0];
  const mean = outer.reduce((sum, [lon]) => sum + lon, 0) / outer.length;
  let shift = 0;
  while (mean + shift < topLeft.lon) shift += 360;
  while (mean + shift > bottomRight.lon) shift -= 360;
  return continuous.map((ring) => ring.map(([lon, lat]) => [lon + shift, lat]));
}

function polygonCentre(rings) {
  const outer = rings[0];
  const sum = outer.reduce((acc, [lon, lat]) => [acc[0] + lon, acc[1] + lat], [0, 0]);
  return [sum[0] / outer.length, sum[1] / outer.length];
}

const inBox = ([lon, lat], [w, s, e, n]) => lon >= w && lon <= e && lat >= s && lat <= n;

function codeOf(geometry) {
  const byName = CODE_BY_NAME[geometry.properties.name];
  if (byName) return byName;
  const country = countries.find((c) => c.ccn3 === geometry.id);
  return country ? country.cca2.toLowerCase() : null;
}

function format(value) {
  return value.toFixed(DECIMALS).replace(/0+$/, '').replace(/\.$/, '');
}

// A polygon becomes "m" and "l" instructions; the ring's closing point is kept so every ring is
// closed on screen, and the country ends with one "c".
function instructionsOf(polygons) {
  const out = [];
  for (const rings of polygons) {
    for (const ring of rings) {
      let previous = null;
      ring.forEach((point, i) => {
        const [x, y] = project(point);
        const text = `${format(x)},${format(y)}`;
        if (text === previous) return;
        out.push(`${i === 0 ? 'm' : 'l'}${text}`);
        previous = text;
      });
    }
  }
  out.push('c');
  return out;
}

function main() {
  const output = path.resolve(
    process.argv[2] || path.join(__dirname, '..', '..', 'assets', 'map', 'world-mercator.json'),
  );
  const polygonsByCode = new Map();
  const skipped = [];
  for (const geometry of topology.objects.countries.geometries) {
    const code = codeOf(geometry);
    const parts = geometry.type === 'Polygon' ? [geometry.arcs] : geometry.arcs;
    const polygons = parts.map((p) => unwrapPolygon(p.map(ringPoints)));
    const visible = polygons.filter((rings) =>
      rings[0].some(([, lat]) => lat >= bottomRight.lat && lat <= topLeft.lat),
    );
    if (!code || visible.length === 0) {
      skipped.push(geometry.properties.name);
      continue;
    }
    for (const rings of visible) {
      const split = SPLIT_TERRITORIES.find(
        (t) => t.from === code && inBox(polygonCentre(rings), t.box),
      );
      const target = split ? split.to : code;
      if (!polygonsByCode.has(target)) polygonsByCode.set(target, []);
      polygonsByCode.get(target).push(rings);
    }
  }

  const entries = [...polygonsByCode.keys()].sort().map((code) => ({
    n: '',
    u: code,
    i: instructionsOf(polygonsByCode.get(code)),
  }));
  const map = {
    n: 'World Map',
    u: SOURCE_TAG,
    w: '@W@',
    h: '@H@',
    g: {a: TOP_LEFT, b: BOTTOM_RIGHT},
    i: entries,
  };
  // The width and height are written as decimals ("1009.0"), which JSON.stringify would shorten.
  const text = JSON.stringify(map).replace('"@W@"', MAP_WIDTH).replace('"@H@"', MAP_HEIGHT);

  fs.mkdirSync(path.dirname(output), {recursive: true});
  const temporary = `${output}.tmp`;
  fs.writeFileSync(temporary, text + '\n');
  fs.renameSync(temporary, output);

  const all = entries.flatMap((e) => e.i);
  const count = (letter) => all.filter((i) => i[0] === letter).length;
  console.log(
    `${output}: ${entries.length} countries, ${all.length} instructions ` +
      `(${count('m')} m, ${count('l')} l, ${count('c')} c), ${text.length} characters; ` +
      `skipped: ${skipped.join(', ') || 'none'}`,
  );
}

main();
