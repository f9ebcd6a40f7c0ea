// A classic script in the head (the theme script) holds up the parser until it has arrived and
// run, and the browser starts fetching what stands below it only then: the entry module, its style
// sheet and the preloads, which the build adds at the end of the head. Moved last, it is fetched
// beside them and still runs before anything of the body paints.
import type { Plugin } from 'vite';

const CLASSIC_SCRIPT = /[ \t]*<script src="[^"]*"><\/script>\n?/g;

export function moveClassicHeadScriptsLast(html: string): string {
  const end = html.indexOf('</head>');
  if (end < 0) return html;
  const head = html.slice(0, end);
  const scripts = head.match(CLASSIC_SCRIPT) ?? [];
  if (scripts.length === 0) return html;
  // Each tag moves with its own indentation, to the line of the closing tag.
  const rest = head.replace(CLASSIC_SCRIPT, '');
  const lineStart = rest.lastIndexOf('\n') + 1;
  const tags = scripts.map((tag) => (tag.endsWith('\n') ? tag : `${tag}\n`)).join('');
  return `${rest.slice(0, lineStart)}${tags}${rest.slice(lineStart)}${html.slice(end)}`;
}

export function classicHeadScriptsLast(): Plugin {
  return {
    name: 'quorl-classic-head-scripts-last',
    apply: 'build',
    // After the build has added the entry module, its style sheet and the preloads.
    transformIndexHtml: { order: 'post', handler: moveClassicHeadScriptsLast },
  };
}
