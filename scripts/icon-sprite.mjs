// /icons.svg: the views' icons as one sprite of <symbol>s, drawn at build time from the same
// icon set the rest of the interface uses, so the navigation loads its icons as one cached file.
import { createElement } from 'react';
import { renderToStaticMarkup } from 'react-dom/server';
import {
  Cable, ClipboardList, History, Inbox, LayoutDashboard, ListChecks, Map, Package, PanelsTopLeft, Plug, Router, Server, Workflow,
} from 'lucide-react';

/** Symbol id → icon. The ids are the ones the workspace's view list names. */
export const SPRITE_ICONS = Object.freeze({
  dashboard: LayoutDashboard,
  diagram: Workflow,
  'floor-plan': Map,
  'rack-server': Server,
  'cable-connect': Cable,
  checklist: ListChecks,
  inventory: Package,
  ports: Plug,
  router: Router,
  'din-panel': PanelsTopLeft,
  history: History,
  field: ClipboardList,
  proposals: Inbox,
});

/** One icon's markup turned into a symbol: the drawing attributes stay, size and class go. */
function symbolOf(id, Icon) {
  const markup = renderToStaticMarkup(createElement(Icon));
  const match = /^<svg([^>]*)>([\s\S]*)<\/svg>$/.exec(markup);
  if (!match) throw new Error(`unexpected icon markup for ${id}`);
  const kept = [...match[1].matchAll(/\s([a-zA-Z-]+)="([^"]*)"/g)]
    .filter(([, name]) => ['viewBox', 'fill', 'stroke', 'stroke-width', 'stroke-linecap', 'stroke-linejoin'].includes(name))
    .map(([, name, value]) => ` ${name}="${value}"`)
    .join('');
  return `<symbol id="${id}"${kept}>${match[2]}</symbol>`;
}

export function buildIconSprite() {
  const symbols = Object.entries(SPRITE_ICONS).map(([id, Icon]) => symbolOf(id, Icon));
  return `<svg xmlns="http://www.w3.org/2000/svg">\n${symbols.join('\n')}\n</svg>\n`;
}

/** @returns {import('vite').Plugin} */
export function iconSprite() {
  let sprite = null;
  const load = () => (sprite ??= buildIconSprite());
  return {
    name: 'quorl-icon-sprite',
    generateBundle() {
      this.emitFile({ type: 'asset', fileName: 'icons.svg', source: load() });
    },
    configureServer(server) {
      server.middlewares.use((req, res, next) => {
        if ((req.url ?? '').split('?')[0] !== '/icons.svg') return next();
        res.setHeader('Content-Type', 'image/svg+xml');
        res.end(load());
      });
    },
  };
}
