import { pageBenchConfig } from '../lib/pageBenchConfig';

export default pageBenchConfig(new URL('./proposalsBench.tsx', import.meta.url));
