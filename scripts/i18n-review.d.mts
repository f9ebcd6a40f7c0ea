export function approve(root: string, id: string, keys: string[] | 'all'): Promise<{ approved: number; unreviewed: number; total: number }>;
