// The route stack of the phone-first field screens. Its bottom is always the home screen.

export const ENTITY_SCREENS = ['device', 'connection', 'rack', 'zone', 'issue', 'subnet', 'vlan'] as const;
export const LIST_SCREENS = ['home', 'zones', 'devices', 'racks', 'search', 'issues', 'network', 'history'] as const;
export type EntityScreen = (typeof ENTITY_SCREENS)[number];
export type ListScreen = (typeof LIST_SCREENS)[number];

export type FieldRoute = { screen: EntityScreen; id: string } | { screen: ListScreen; id?: undefined };

export const HOME_ROUTE: FieldRoute = Object.freeze({ screen: 'home' });

export function isValidFieldRoute(route: unknown): route is FieldRoute {
  if (!route || typeof route !== 'object') return false;
  const { screen, id } = route as { screen?: unknown; id?: unknown };
  if ((ENTITY_SCREENS as readonly unknown[]).includes(screen)) return typeof id === 'string' && id !== '';
  return (LIST_SCREENS as readonly unknown[]).includes(screen);
}

export function fieldRoutesEqual(a: FieldRoute, b: FieldRoute): boolean {
  return a.screen === b.screen && (a.id ?? null) === (b.id ?? null);
}

/** The same link key that issues and commissioning records use for an object. */
export function fieldRouteKey(route: FieldRoute): string {
  return route.id !== undefined && (ENTITY_SCREENS as readonly string[]).includes(route.screen) ? `${route.screen}:${route.id}` : route.screen;
}

export type FieldRouteAction =
  | { type: 'push'; route: FieldRoute }
  | { type: 'replace'; route: FieldRoute }
  | { type: 'back' }
  | { type: 'home' }
  | { type: 'open'; route: FieldRoute };

export const INITIAL_FIELD_STACK: readonly FieldRoute[] = Object.freeze([HOME_ROUTE]);

export function fieldRouteReducer(stack: readonly FieldRoute[], action: FieldRouteAction | { type: string }): readonly FieldRoute[] {
  switch (action.type) {
    case 'push': {
      const { route } = action as { route: FieldRoute };
      const top = stack[stack.length - 1];
      if (!isValidFieldRoute(route) || (top && fieldRoutesEqual(top, route))) return stack;
      return [...stack, route];
    }
    case 'replace': {
      const { route } = action as { route: FieldRoute };
      if (!isValidFieldRoute(route)) return stack;
      if (stack.length <= 1) return [HOME_ROUTE, route];
      return [...stack.slice(0, -1), route];
    }
    case 'back':
      return stack.length > 1 ? stack.slice(0, -1) : stack;
    case 'home':
      return [HOME_ROUTE];
    case 'open': {
      const { route } = action as { route: FieldRoute };
      if (!isValidFieldRoute(route)) return stack;
      return fieldRoutesEqual(route, HOME_ROUTE) ? [HOME_ROUTE] : [HOME_ROUTE, route];
    }
    default:
      return stack;
  }
}
