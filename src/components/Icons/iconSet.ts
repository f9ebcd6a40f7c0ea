// The named line icons a device type or a device may carry (shown in the I/O Mapping view and the
// library), each drawn on a 24-unit grid with round caps and joins in the current text colour.
import {
  AlignHorizontalDistributeCenter, AlignHorizontalJustifyStart, ALargeSmall, Antenna, Archive, ArrowLeft, AudioLines, Battery, Box, Building2, Cable, Camera, ChevronDown,
  Clapperboard, Columns4, Disc3, DoorOpen, Download, Ellipsis, EthernetPort, Eye, EyeOff, FileSpreadsheet, FlipHorizontal2, FlipVertical2, Frame, Globe, Hand, Headphones,
  History, Info, Laptop, Layers, LayoutDashboard, ListChecks, Map as MapIcon, MapPin, Menu, Mic, Monitor, Moon, MousePointer2, Package, Pencil, Phone, Plug, Printer, Redo2,
  RotateCw, Route, Router, Satellite, Scan, Search, Server, Settings, SlidersHorizontal, SlidersVertical, Smartphone, Speaker, Spline, SquareDashed,
  SquareDashedMousePointer, Star, Sun, Trash2, Tv, Undo2, Upload, User, Users, Video, Waypoints, Wifi, Workflow, Zap, type LucideIcon,
} from 'lucide-react';

/** Every icon, in the order the picker lists them. */
export const ICONS: ReadonlyArray<readonly [string, LucideIcon]> = Object.freeze([
  ['search', Search], ['star', Star], ['globe', Globe], ['antenna', Antenna], ['router', Router], ['satellite', Satellite],
  ['camcorder', Video], ['clapperboard', Clapperboard], ['camera', Camera], ['monitor', Monitor], ['tv', Tv], ['speaker', Speaker],
  ['fader', SlidersVertical], ['mic', Mic], ['headphones', Headphones], ['mixer', SlidersHorizontal], ['amplifier', AudioLines], ['player', Disc3],
  ['wifi', Wifi], ['laptop', Laptop], ['printer', Printer], ['phone', Phone], ['mobile', Smartphone], ['plug', Plug],
  ['bolt', Zap], ['battery', Battery], ['pin', MapPin], ['box', Box], ['cabinet', Archive], ['door', DoorOpen],
  ['dashboard', LayoutDashboard], ['back', ArrowLeft], ['checklist', ListChecks], ['inventory', Package], ['diagram', Workflow], ['ports', EthernetPort],
  ['rack-server', Server], ['din-panel', Columns4], ['floor-plan', MapIcon], ['cable-connect', Cable], ['download', Download], ['upload', Upload],
  ['chevron', ChevronDown], ['file-spreadsheet', FileSpreadsheet], ['history', History], ['users', Users], ['pencil', Pencil], ['select', MousePointer2],
  ['pan-hand', Hand], ['multiselect', SquareDashedMousePointer], ['align', AlignHorizontalJustifyStart], ['distribute', AlignHorizontalDistributeCenter], ['mirror-h', FlipHorizontal2], ['mirror-v', FlipVertical2],
  ['trash', Trash2], ['undo', Undo2], ['redo', Redo2], ['boundary', SquareDashed], ['cable-edit', Spline], ['orthogonalize', Waypoints],
  ['sun', Sun], ['moon', Moon], ['menu', Menu], ['dots', Ellipsis], ['user', User], ['building', Building2],
  ['info', Info], ['settings', Settings], ['text-size', ALargeSmall], ['eye', Eye], ['eye-off', EyeOff], ['fit', Scan],
  ['rotate90', RotateCw], ['overlap', Layers], ['reroute', Route], ['print-area', Frame],
] as const);

const BY_ID: ReadonlyMap<string, LucideIcon> = new Map(ICONS);

/** The drawing of an icon id, or null for an id that is not in the set. */
export const iconComponent = (id: unknown): LucideIcon | null => (typeof id === 'string' ? (BY_ID.get(id) ?? null) : null);

export const CATEGORY_ICONS: Readonly<Record<string, string>> = Object.freeze({
  networking: 'globe',
  av: 'speaker',
  'home-automation': 'bolt',
  security: 'camera',
  communications: 'phone',
  zone: 'pin',
});

const FALLBACK_ICON = 'plug';

/** A type's own icon, else its category's, else the plug. */
export function typeIcon(type: { icon?: unknown; category?: unknown } | null | undefined): string {
  if (type && typeof type.icon === 'string' && type.icon !== '') return type.icon;
  const category = type && typeof type.category === 'string' ? type.category : '';
  return Object.prototype.hasOwnProperty.call(CATEGORY_ICONS, category) ? CATEGORY_ICONS[category] : FALLBACK_ICON;
}
