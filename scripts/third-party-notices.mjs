// The licence notices of the components Quorl is built from, written by the build into
// /third-party-notices.txt: the npm packages whose code ends up in the bundles, the packages whose
// files are served as they are (the Inter typeface), and the native libraries the desktop host
// links, read from their Debian copyright files. Nothing here is written by hand.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

/** Debian packages of the libraries the desktop host links or compiles in. */
export const DESKTOP_NATIVE_PACKAGES = Object.freeze([
  'libgtk-3-0',
  'libwebkit2gtk-4.1-0',
  'libsoup-3.0-0',
  'libglib2.0-0',
  'libboost1.74-dev',
  'libssl3',
  'libsodium23',
  'libbrotli1',
  'nlohmann-json3-dev',
]);

/** Packages whose files are served unchanged rather than bundled as code. */
export const SERVED_PACKAGES = Object.freeze(['inter-ui']);

/** The npm package a bundled module comes from, or null for the application's own sources. */
export function packageNameOf(moduleId) {
  const normalized = moduleId.replace(/\\/g, '/').replace(/^\0/, '');
  const index = normalized.lastIndexOf('/node_modules/');
  if (index < 0) return null;
  const parts = normalized.slice(index + '/node_modules/'.length).split('/');
  return parts[0].startsWith('@') ? `${parts[0]}/${parts[1]}` : parts[0];
}

const LICENCE_FILE = /^(licen[cs]e|copying|notice)(\.[a-z]+)?$/i;

function licenceTexts(directory) {
  let names = [];
  try {
    names = fs.readdirSync(directory).filter((name) => LICENCE_FILE.test(name)).sort();
  } catch {
    return [];
  }
  return names.map((name) => fs.readFileSync(path.join(directory, name), 'utf8').trim());
}

function npmEntry(root, name) {
  const directory = path.join(root, 'node_modules', name);
  let manifest;
  try {
    manifest = JSON.parse(fs.readFileSync(path.join(directory, 'package.json'), 'utf8'));
  } catch {
    return null;
  }
  const licence = typeof manifest.license === 'string' ? manifest.license : manifest.license?.type ?? 'see the text below';
  const texts = licenceTexts(directory);
  return {
    title: `${name} ${manifest.version ?? ''}`.trim(),
    licence,
    body: texts.length > 0 ? texts.join('\n\n') : `Licence: ${licence} (the package ships no licence file).`,
  };
}

/**
 * A Debian copyright file in the machine-readable format lists copyright lines per group of
 * files and the licence texts once each: keep every distinct copyright line and every licence
 * text, not the file lists. Any other copyright file is kept whole.
 */
export function condenseDebianCopyright(text) {
  const paragraphs = text.split(/\n[ \t]*\n/);
  if (!/^Format:/m.test(paragraphs[0] ?? '')) return text.trim();
  const copyrights = new Set();
  const licences = [];
  const seenLicences = new Set();
  for (const paragraph of paragraphs) {
    const fields = parseParagraph(paragraph);
    if (fields.Copyright) {
      for (const line of fields.Copyright.split('\n')) {
        const cleaned = line.trim();
        if (cleaned && cleaned !== '.') copyrights.add(cleaned);
      }
    }
    const licence = fields.License;
    if (licence && licence.includes('\n')) {
      const [name, ...rest] = licence.split('\n');
      const body = rest.map((line) => (line.trim() === '.' ? '' : line.replace(/^ /, ''))).join('\n').trim();
      const key = `${name.trim()}\n${body}`;
      if (!seenLicences.has(key)) {
        seenLicences.add(key);
        licences.push(`License: ${name.trim()}\n${body}`);
      }
    }
  }
  return [...(copyrights.size > 0 ? [`Copyright:\n${[...copyrights].join('\n')}`] : []), ...licences].join('\n\n');
}

function parseParagraph(paragraph) {
  const fields = {};
  let current = null;
  for (const line of paragraph.split('\n')) {
    const match = /^([A-Za-z-]+):\s?(.*)$/.exec(line);
    if (match && !/^\s/.test(line)) {
      current = match[1];
      fields[current] = match[2];
    } else if (current && /^\s/.test(line)) {
      fields[current] += `\n${line}`;
    }
  }
  return fields;
}

function debianEntry(name) {
  const file = `/usr/share/doc/${name}/copyright`;
  if (!fs.existsSync(file)) return null;
  let version = '';
  try {
    version = execFileSync('dpkg-query', ['-W', '-f=${Version}', name], { encoding: 'utf8' }).trim();
  } catch {
    // An unknown version still leaves the licence.
  }
  return { title: `${name} ${version}`.trim(), licence: 'see below', body: condenseDebianCopyright(fs.readFileSync(file, 'utf8')) };
}

const RULE = '-'.repeat(78);

export function buildThirdPartyNotices({ root, bundledPackages, servedPackages = SERVED_PACKAGES, nativePackages = DESKTOP_NATIVE_PACKAGES }) {
  const npmNames = [...new Set([...bundledPackages, ...servedPackages])].sort();
  const npm = npmNames.map((name) => npmEntry(root, name)).filter(Boolean);
  const native = nativePackages.map(debianEntry).filter(Boolean);
  const section = (heading, entries) =>
    entries.length === 0 ? [] : [`${heading}\n${'='.repeat(heading.length)}`, ...entries.map((entry) => `${RULE}\n${entry.title}\n${RULE}\n${entry.body}`)];
  return [
    'Quorl includes the following third-party components.',
    ...section('Components of the application (npm packages)', npm),
    ...section('Libraries of the desktop application (Debian packages)', native),
  ].join('\n\n') + '\n';
}

/**
 * A build plugin that notes every module of the page's bundles and of its workers' bundles, and
 * writes the notices of the npm packages among them. One collector serves both builds.
 */
export function thirdPartyNoticesPlugins(root) {
  const bundled = new Set();
  const note = {
    name: 'quorl-note-bundled-packages',
    apply: 'build',
    generateBundle(_options, bundle) {
      for (const output of Object.values(bundle)) {
        if (output.type !== 'chunk') continue;
        for (const id of Object.keys(output.modules)) {
          const name = packageNameOf(id);
          if (name) bundled.add(name);
        }
      }
    },
  };
  const write = {
    ...note,
    name: 'quorl-third-party-notices',
    generateBundle(options, bundle) {
      note.generateBundle.call(this, options, bundle);
      this.emitFile({ type: 'asset', fileName: 'third-party-notices.txt', source: buildThirdPartyNotices({ root, bundledPackages: bundled }) });
    },
  };
  return { page: write, worker: note };
}
